; Constant expressions of addresses: numbers as addresses (the BIOS data
; area, the offset a secondary vtable starts with), the low bit of an
; address, address compares, and the distance between two addresses.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

@g = global i16 1
@h = global [2 x i16] [i16 2, i16 3]
@c = global i8 4

; CHECK-LABEL: shiftFlags:
; CHECK-NEXT: mov al, byte [1047]
; CHECK-NEXT: mov byte [1028], al
define void @shiftFlags() {
  %v = load volatile i8, i8* inttoptr (i16 1047 to i8*)
  store volatile i8 %v, i8* getelementptr (i8, i8* inttoptr (i16 1024 to i8*), i16 4)
  ret void
}

; CHECK-LABEL: fixedPlace:
; CHECK-NEXT: mov ax, -2
define i8* @fixedPlace() {
  ret i8* inttoptr (i32 65534 to i8*)
}

; The truncation to i1 keeps the address's low bit, computed when it runs:
; no instruction tests a symbol against itself, and no zext gives the
; whole address.
; CHECK-LABEL: lowBitBranch:
; CHECK-NOT: test $c
; CHECK: mov [[R:[a-ds][xi]]], $c
; CHECK-NEXT: and [[R]], 1
; CHECK-LABEL: lowBitWidened:
; CHECK: mov ax, $c
; CHECK-NEXT: and ax, 1
; CHECK-NEXT: ret
define i16 @lowBitBranch(i16 %a) {
  br i1 ptrtoint (i8* @c to i1), label %odd, label %even
odd:
  ret i16 %a
even:
  ret i16 0
}
define i16 @lowBitWidened() {
  ret i16 zext (i1 ptrtoint (i8* @c to i1) to i16)
}

; g above h: h below g.
; CHECK-LABEL: above:
; CHECK: mov ax, $h
; CHECK-NEXT: cmp ax, $g
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jae
; CHECK-LABEL: distance:
; CHECK-NEXT: mov ax, $h
; CHECK-NEXT: sub ax, $g
define i16 @above(i16 %a) {
  %s = select i1 icmp ugt (i16* @g, i16* getelementptr ([2 x i16], [2 x i16]* @h, i16 0, i16 0)), i16 %a, i16 7
  ret i16 %s
}
define i16 @distance() {
  ret i16 sub (i16 ptrtoint ([2 x i16]* @h to i16), i16 ptrtoint (i16* @g to i16))
}

; An address with a number added as a 16-bit integer is an immediate.
define i16 @addedInCode() {
  ret i16 add (i16 ptrtoint (i16* @g to i16), i16 4)
}
; CHECK-LABEL: $addedInCode:
; CHECK: mov ax, $g+4

; In data: numbers as addresses, a vtable whose second part starts with -2,
; the distance between two addresses.
%Fields = type { i8*, i8*, i8 }
@fields = constant [2 x %Fields] [
  %Fields { i8* @c, i8* inttoptr (i16 1047 to i8*), i8 1 },
  %Fields { i8* @c, i8* inttoptr (i32 1048 to i8*), i8 2 }]
@vtable = constant { [2 x i8*], [2 x i8*] } {
  [2 x i8*] [i8* null, i8* bitcast (i16 (i16)* @above to i8*)],
  [2 x i8*] [i8* inttoptr (i16 -2 to i8*), i8* bitcast (i16 ()* @distance to i8*)] }
@span = constant i16 sub (i16 ptrtoint (i16* getelementptr ([2 x i16], [2 x i16]* @h, i16 0, i16 1) to i16), i16 ptrtoint (i16* @g to i16))
; CHECK-LABEL: $fields:
; CHECK-NEXT: dw $c
; CHECK-NEXT: dw 1047
; CHECK-NEXT: db 1,0
; CHECK-NEXT: dw $c
; CHECK-NEXT: dw 1048
; CHECK-NEXT: db 2,0
; CHECK-LABEL: $vtable:
; CHECK-NEXT: db 0,0
; CHECK-NEXT: dw $above
; CHECK-NEXT: dw 65534
; CHECK-NEXT: dw $distance
; CHECK-LABEL: $span:
; CHECK-NEXT: dw ($h+2)-($g)

; An address with a number added or subtracted as a 16-bit integer, in data
; and in code; the sum wraps as the address does.
@after = global i16 add (i16 ptrtoint (i16* @g to i16), i16 6)
@before = global i16 sub (i16 ptrtoint (i16* @g to i16), i16 2)
@turned = global i16 add (i16 -3, i16 ptrtoint (i16* @g to i16))
@wrapped = global i16 add (i16 ptrtoint (i16* @g to i16), i16 60000)
; CHECK-LABEL: $after:
; CHECK-NEXT: dw $g+6
; CHECK-LABEL: $before:
; CHECK-NEXT: dw $g-2
; CHECK-LABEL: $turned:
; CHECK-NEXT: dw $g-3
; CHECK-LABEL: $wrapped:
; CHECK-NEXT: dw $g-5536
