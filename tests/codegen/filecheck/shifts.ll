; Shifts: the 8086 shifts by 1 or by CL only. Short constant shifts repeat
; the one-bit form, longer ones load CL; a byte shifted right is widened
; first; 32-bit values shift through the carry, by whole words where they
; can, in a CX loop otherwise.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK-LABEL: shl2:
; CHECK: shl ax, 1
; CHECK-NEXT: shl ax, 1
; CHECK-NOT: cl
; CHECK: ret
define i16 @shl2(i16 %a) {
  %s = shl i16 %a, 2
  ret i16 %s
}

; CHECK-LABEL: lshr5:
; CHECK: mov cl, 5
; CHECK-NEXT: shr ax, cl
define i16 @lshr5(i16 %a) {
  %s = lshr i16 %a, 5
  ret i16 %s
}

; CHECK-LABEL: ashrvar:
; CHECK: mov cx, word [bp+6]
; CHECK-NEXT: sar ax, cl
define i16 @ashrvar(i16 %a, i16 %n) {
  %s = ashr i16 %a, %n
  ret i16 %s
}

; The high byte of an i8 is undefined: clear it, or sign-extend with CBW.
; CHECK-LABEL: lshr8:
; CHECK: mov ah, 0
; CHECK-NEXT: mov cl, 4
; CHECK-NEXT: shr ax, cl
define i8 @lshr8(i8 %a) {
  %s = lshr i8 %a, 4
  ret i8 %s
}
; CHECK-LABEL: ashr8:
; CHECK: cbw
; CHECK-NEXT: sar ax, 1
define i8 @ashr8(i8 %a) {
  %s = ashr i8 %a, 1
  ret i8 %s
}

; CHECK-LABEL: shl32by1:
; CHECK: shl ax, 1
; CHECK-NEXT: rcl dx, 1
define i32 @shl32by1(i32 %a) {
  %s = shl i32 %a, 1
  ret i32 %s
}

; CHECK-LABEL: lshr32by16:
; CHECK: mov ax, word [bp+6]
; CHECK-NEXT: xor dx, dx
; CHECK-NOT: shr
define i32 @lshr32by16(i32 %a) {
  %s = lshr i32 %a, 16
  ret i32 %s
}

; The high word fills with the sign (CWD); the low word is the old high
; word shifted by the remaining 4.
; CHECK-LABEL: ashr32by20:
; CHECK: mov ax, word [bp+6]
; CHECK-NEXT: cwd
; CHECK-NEXT: mov cl, 4
; CHECK-NEXT: sar ax, cl
define i32 @ashr32by20(i32 %a) {
  %s = ashr i32 %a, 20
  ret i32 %s
}

; A variable count may be 0: the loop is skipped by JCXZ.
; CHECK-LABEL: shl32var:
; CHECK: mov cx, word [bp+8]
; CHECK-NEXT: jcxz [[DONE:L\?[0-9_s]+]]
; CHECK-NEXT: [[AGAIN:L\?[0-9_s]+]]:
; CHECK-NEXT: shl ax, 1
; CHECK-NEXT: rcl dx, 1
; CHECK-NEXT: loop [[AGAIN]]
; CHECK-NEXT: [[DONE]]:
define i32 @shl32var(i32 %a, i32 %n) {
  %s = shl i32 %a, %n
  ret i32 %s
}

; A constant count needs no test; right shifts start at the high word.
; CHECK-LABEL: lshr32by3:
; CHECK: mov cx, 3
; CHECK-NOT: jcxz
; CHECK: shr dx, 1
; CHECK-NEXT: rcr ax, 1
; CHECK-NEXT: loop
define i32 @lshr32by3(i32 %a) {
  %s = lshr i32 %a, 3
  ret i32 %s
}

; Rotates: fshl/fshr of one value by itself.
; CHECK-LABEL: rotl:
; CHECK: mov cl, 3
; CHECK-NEXT: rol ax, cl
; CHECK-LABEL: rotr8:
; CHECK: and cx, 7
; CHECK-NEXT: ror al, cl
define i16 @rotl(i16 %a) {
  %r = call i16 @llvm.fshl.i16(i16 %a, i16 %a, i16 3)
  ret i16 %r
}
define i8 @rotr8(i8 %a, i8 %n) {
  %r = call i8 @llvm.fshr.i8(i8 %a, i8 %a, i8 %n)
  ret i8 %r
}
declare i16 @llvm.fshl.i16(i16, i16, i16)
declare i8 @llvm.fshr.i8(i8, i8, i8)

; A 32-bit shift by 7 to 15 is two shifts by CL and the crossing bits
; shifted the other way in a copy, not a loop of SHR and RCR; by 8 both
; counts are 8, set once.
; CHECK-LABEL: lshr32_by8:
; CHECK: mov [[T:[a-z]+]], dx
; CHECK-NEXT: mov cl, 8
; CHECK-NEXT: shl [[T]], cl
; CHECK-NEXT: shr ax, cl
; CHECK-NEXT: shr dx, cl
; CHECK-NEXT: or ax, [[T]]
; CHECK-NOT: loop
; CHECK: ret
define i32 @lshr32_by8(i32 %a) {
  %r = lshr i32 %a, 8
  ret i32 %r
}
; CHECK-LABEL: shl32_by12:
; CHECK: mov [[T:[a-z]+]], ax
; CHECK-NEXT: mov cl, 4
; CHECK-NEXT: shr [[T]], cl
; CHECK-NEXT: mov cl, 12
; CHECK-NEXT: shl dx, cl
; CHECK-NEXT: shl ax, cl
; CHECK-NEXT: or dx, [[T]]
; CHECK-NOT: loop
; CHECK: ret
define i32 @shl32_by12(i32 %a) {
  %r = shl i32 %a, 12
  ret i32 %r
}

; A constant count of the width or more is poison, but the shift must still
; translate: whole words move out, and no bits are left to shift.
; CHECK-LABEL: lshr32past:
; CHECK-NOT: loop
; CHECK: ret
; CHECK-LABEL: ashr64past:
; CHECK-NOT: loop
; CHECK: ret
; CHECK-LABEL: shl64past:
; CHECK-NOT: loop
; CHECK: ret
define i32 @lshr32past(i32 %a) {
  %s = lshr i32 %a, 491581
  ret i32 %s
}
define i64 @ashr64past(i64 %a) {
  %s = ashr i64 %a, 77
  ret i64 %s
}
define i64 @shl64past(i64 %a) {
  %s = shl i64 %a, 67
  ret i64 %s
}
