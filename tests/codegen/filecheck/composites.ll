; Structures, arrays and vectors as values: held as their elements' words;
; inserts and extracts copy words, loads and stores go element by element at
; each one's offset, and vector arithmetic is the elements' arithmetic.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; { i16, i8, i32 }: the byte at 2 by a byte move, the long at 4.
; CHECK-LABEL: $copyRecord:
; CHECK-DAG: mov [[A:[a-z]+]], word [[[S:[a-z]+]]]
; CHECK-DAG: mov [[B:[a-z]l]], byte [[[S]]+2]
; CHECK-DAG: mov {{[a-z]+}}, word [[[S]]+4]
; CHECK-DAG: mov {{[a-z]+}}, word [[[S]]+6]
; CHECK-DAG: mov word [[[D:[a-z]+]]], [[A]]
; CHECK-DAG: mov byte [[[D]]+2], [[B]]
; CHECK: ret
define void @copyRecord({ i16, i8, i32 }* %s, { i16, i8, i32 }* %d) {
  %v = load { i16, i8, i32 }, { i16, i8, i32 }* %s
  store { i16, i8, i32 } %v, { i16, i8, i32 }* %d
  ret void
}

; A pair built, carried through a phi, taken apart.
; CHECK-LABEL: $pairs:
; CHECK: ret
define i32 @pairs(i1 %c, i16 %a, i32 %b) {
entry:
  %p = insertvalue { i16, [2 x i32] } undef, i16 %a, 0
  %q = insertvalue { i16, [2 x i32] } %p, i32 %b, 1, 1
  br i1 %c, label %other, label %join
other:
  %r = insertvalue { i16, [2 x i32] } %q, i32 7, 1, 1
  br label %join
join:
  %m = phi { i16, [2 x i32] } [ %q, %entry ], [ %r, %other ]
  %x = extractvalue { i16, [2 x i32] } %m, 1, 1
  ret i32 %x
}

; The pair of an overflow intrinsic stored whole.
; CHECK-LABEL: $overflowPair:
; CHECK: add [[S:[a-z]+]], word [bp+6]
; CHECK: mov word [[[P:[a-z]+]]], [[S]]
; CHECK-NEXT: mov byte [[[P]]+2], {{[a-z]l}}
define void @overflowPair(i16 %a, i16 %b, { i16, i1 }* %p) {
  %r = call { i16, i1 } @llvm.uadd.with.overflow.i16(i16 %a, i16 %b)
  store { i16, i1 } %r, { i16, i1 }* %p
  ret void
}
declare { i16, i1 } @llvm.uadd.with.overflow.i16(i16, i16)

; Vector arguments take a word each on the stack, the result its words in
; AX BX CX DX, and the sum is four additions.
; CHECK-LABEL: $vadd:
; CHECK-COUNT-4: add
; CHECK-NOT: add
; CHECK: ret
define <4 x i16> @vadd(<4 x i16> %a, <4 x i16> %b) {
  %s = add <4 x i16> %a, %b
  ret <4 x i16> %s
}

; A vector in memory, shuffled and compared into a select.
; CHECK-LABEL: $vmax:
; CHECK-COUNT-2: cmp
; CHECK: ret
define void @vmax(<2 x i16>* %p, <2 x i16>* %q) {
  %a = load <2 x i16>, <2 x i16>* %p
  %b = load <2 x i16>, <2 x i16>* %q
  %s = shufflevector <2 x i16> %b, <2 x i16> undef, <2 x i32> <i32 1, i32 0>
  %c = icmp sgt <2 x i16> %a, %s
  %m = select <2 x i1> %c, <2 x i16> %a, <2 x i16> %s
  store <2 x i16> %m, <2 x i16>* %p
  ret void
}

; Bitcasts keep the words: <2 x i16> is an i32 as it is.
; CHECK-LABEL: $asLong:
; CHECK: mov ax, word [bp+4]
; CHECK-NEXT: mov dx, word [bp+6]
define i32 @asLong(<2 x i16> %v) {
  %l = bitcast <2 x i16> %v to i32
  ret i32 %l
}
