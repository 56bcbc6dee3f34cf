; Globals: initialised ones (constants too) as bytes and words in .data,
; pointers as symbol+offset words, zero-initialised ones reserved in .bss;
; names that are not plain identifiers become L? labels. Constant
; expressions in code: an address plus offset is an immediate, a compare
; of two addresses is computed.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
%struct.Entry = type { i8*, i16, i8 }
@.str = private unnamed_addr constant [4 x i8] c"abc\00", align 1
@.str.1 = private unnamed_addr constant [3 x i8] c"xy\00", align 1
@names = internal constant [2 x i8*] [i8* getelementptr inbounds ([4 x i8], [4 x i8]* @.str, i16 0, i16 0), i8* getelementptr inbounds ([4 x i8], [4 x i8]* @.str, i16 0, i16 2)], align 2
@entry = global %struct.Entry { i8* getelementptr inbounds ([3 x i8], [3 x i8]* @.str.1, i16 0, i16 1), i16 -2, i8 7 }, align 2
@wide = global i32 305419896, align 2
@f = global float 1.5, align 2
@zeros = global [5 x i16] zeroinitializer, align 2
@flag = internal global i8 0, align 1
@fp = global void ()* @tick, align 2
; zeros whose padding the compiler leaves undefined, alone and in an array
@arena = global { [1025 x i8], [1 x i8], i16 } { [1025 x i8] zeroinitializer, [1 x i8] undef, i16 0 }, align 2
@slots = global [2 x { i8, [1 x i8], i16 }] [{ i8, [1 x i8], i16 } { i8 0, [1 x i8] undef, i16 0 }, { i8, [1 x i8], i16 } { i8 0, [1 x i8] undef, i16 0 }], align 2
define void @tick() {
  ret void
}

; CHECK-LABEL: name:
; CHECK: mov ax, word [bx+$names]
; CHECK-NEXT: mov byte [$flag], 1
define i8* @name(i16 %i) {
  %p = getelementptr [2 x i8*], [2 x i8*]* @names, i16 0, i16 %i
  %v = load i8*, i8** %p
  store i8 1, i8* @flag
  ret i8* %v
}

; CHECK-LABEL: same:
; CHECK-NEXT: mov ax, [[A:L\?g[0-9]+]]
; CHECK-NEXT: cmp ax, [[B:L\?g[0-9]+]]
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jne
define i1 @same() {
  ret i1 icmp eq (i8* getelementptr inbounds ([4 x i8], [4 x i8]* @.str, i16 0, i16 0), i8* getelementptr inbounds ([3 x i8], [3 x i8]* @.str.1, i16 0, i16 0))
}

; CHECK-LABEL: addr:
; CHECK-NEXT: mov ax, $zeros+6
; CHECK-NEXT: ret
define i16 @addr() {
  ret i16 ptrtoint (i16* getelementptr inbounds ([5 x i16], [5 x i16]* @zeros, i16 0, i16 3) to i16)
}

; CHECK-LABEL: section .data
; CHECK-NEXT: [[A]]:
; CHECK-NEXT: db 97,98,99,0
; CHECK-NEXT: [[B]]:
; CHECK-NEXT: db 120,121,0
; CHECK-NEXT: align 2, db 0
; CHECK-NEXT: $names:
; CHECK-NEXT: dw [[A]]
; CHECK-NEXT: dw [[A]]+2
; CHECK-NEXT: align 2, db 0
; CHECK-NEXT: $entry:
; CHECK-NEXT: dw [[B]]+1
; CHECK-NEXT: db 254,255,7,0
; CHECK-NEXT: align 2, db 0
; CHECK-NEXT: $wide:
; CHECK-NEXT: db 120,86,52,18
; CHECK-NEXT: align 2, db 0
; CHECK-NEXT: $f:
; CHECK-NEXT: db 0,0,192,63
; CHECK-NEXT: align 2, db 0
; CHECK-NEXT: $fp:
; CHECK-NEXT: dw $tick
; CHECK-NEXT: section .bss
; CHECK-NEXT: alignb 2
; CHECK-NEXT: $zeros:
; CHECK-NEXT: resb 10
; CHECK-NEXT: $flag:
; CHECK-NEXT: resb 1
; CHECK-NEXT: alignb 2
; CHECK-NEXT: $arena:
; CHECK-NEXT: resb 1028
; CHECK-NEXT: alignb 2
; CHECK-NEXT: $slots:
; CHECK-NEXT: resb 8
