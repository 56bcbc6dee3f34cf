; Integer arithmetic: 16-bit in one instruction, 32 and 64 bits as carry
; and borrow chains, multiply and divide through DX:AX, the wide ones
; through the runtime helpers.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; An argument used once is read where it is used.
; CHECK-LABEL: add16:
; CHECK: mov ax, word [bp+4]
; CHECK-NEXT: add ax, word [bp+6]
; CHECK: ret
define i16 @add16(i16 %a, i16 %b) {
  %s = add i16 %a, %b
  ret i16 %s
}

; CHECK-LABEL: inc16:
; CHECK: inc ax
; CHECK: ret
define i16 @inc16(i16 %a) {
  %s = add i16 %a, 1
  ret i16 %s
}

; CHECK-LABEL: add32:
; CHECK: add ax, {{.*}}
; CHECK-NOT: {{^	(add|sub|and|or|xor|cmp|test|inc|dec|neg)}}
; CHECK: adc dx, {{.*}}
define i32 @add32(i32 %a, i32 %b) {
  %s = add i32 %a, %b
  ret i32 %s
}

; CHECK-LABEL: sub32:
; CHECK: sub ax, word [bp+8]
; CHECK-NEXT: mov dx, word [bp+6]
; CHECK-NEXT: sbb dx, word [bp+10]
define i32 @sub32(i32 %a, i32 %b) {
  %s = sub i32 %a, %b
  ret i32 %s
}

; The carry runs through all four words, and only MOVs (which keep the
; flags) may sit between the links.
; CHECK-LABEL: add64:
; CHECK: add ax,
; CHECK-NOT: {{^	(add|sub|and|or|xor|cmp|test|inc|dec|neg)}}
; CHECK: adc
; CHECK-NOT: {{^	(add|sub|and|or|xor|cmp|test|inc|dec|neg)}}
; CHECK: adc
; CHECK-NOT: {{^	(add|sub|and|or|xor|cmp|test|inc|dec|neg)}}
; CHECK: adc dx,
define i64 @add64(i64 %a, i64 %b) {
  %s = add i64 %a, %b
  ret i64 %s
}

; CHECK-LABEL: mul16:
; CHECK: mul {{[bcd]x|word}}
; CHECK-NOT: mov ax
; CHECK: ret
define i16 @mul16(i16 %a, i16 %b) {
  %s = mul i16 %a, %b
  ret i16 %s
}

; Two zero-extended words multiply in one MUL, the product in DX:AX.
; CHECK-LABEL: mulwide:
; CHECK-NOT: call
; CHECK: mul {{[bcd]x|word}}
; CHECK: ret
define i32 @mulwide(i16 %a, i16 %b) {
  %x = zext i16 %a to i32
  %y = zext i16 %b to i32
  %s = mul i32 %x, %y
  ret i32 %s
}

; CHECK-LABEL: udiv16:
; CHECK: {{mov dx, 0|xor dx, dx}}
; CHECK-NEXT: div word [bp+6]
define i16 @udiv16(i16 %a, i16 %b) {
  %s = udiv i16 %a, %b
  ret i16 %s
}

; The 8086 traps on a quotient of -32768, which -32768 / 1 gives: a divisor
; that may be 1 skips the IDIV (quotient the dividend, remainder 0).
; CHECK-LABEL: srem16:
; CHECK: cwd
; CHECK-NEXT: cmp word [bp+6], 1
; CHECK-NEXT: jne short [[DIVIDE:.*]]
; CHECK-NEXT: xor dx, dx
; CHECK-NEXT: jmp short [[DONE:.*]]
; CHECK-NEXT: [[DIVIDE]]:
; CHECK-NEXT: idiv word [bp+6]
; CHECK-NEXT: [[DONE]]:
; CHECK-NEXT: mov ax, dx
define i16 @srem16(i16 %a, i16 %b) {
  %s = srem i16 %a, %b
  ret i16 %s
}

; A constant divisor other than 1 cannot make that quotient.
; CHECK-LABEL: sdiv16ByConstant:
; CHECK-NOT: cmp
; CHECK: cwd
; CHECK-NEXT: idiv
define i16 @sdiv16ByConstant(i16 %a) {
  %s = sdiv i16 %a, 10
  ret i16 %s
}

; An unsigned byte is divided as a zero-extended word.
; CHECK-LABEL: udiv8:
; CHECK: mov ah, 0
; CHECK: div
define i8 @udiv8(i8 %a) {
  %s = udiv i8 %a, 10
  ret i8 %s
}

; CHECK-LABEL: helpers:
; CHECK: call __divsi3
; CHECK: call __umodsi3
; CHECK: call __mulsi3
; CHECK: call __muldi3
; CHECK: call __udivdi3
; CHECK: call __moddi3
define i32 @helpers(i32 %a, i32 %b, i64 %c) {
  %d = sdiv i32 %a, %b
  %r = urem i32 %d, %b
  %m = mul i32 %r, %a
  %w = mul i64 %c, %c
  %q = udiv i64 %w, %c
  %o = srem i64 %q, 1000
  %t = trunc i64 %o to i32
  %s = add i32 %m, %t
  ret i32 %s
}

; Two sign-extended words (or a word and a small constant) multiply in one
; IMUL.
; CHECK-LABEL: mulsigned:
; CHECK-NOT: call
; CHECK: imul {{[bcd]x|word}}
; CHECK-LABEL: mulconstant:
; CHECK: mov [[K:[bcd]x]], -80
; CHECK-NEXT: imul [[K]]
define i32 @mulsigned(i16 %a, i16 %b) {
  %x = sext i16 %a to i32
  %y = sext i16 %b to i32
  %s = mul nsw i32 %x, %y
  ret i32 %s
}
define i32 @mulconstant(i16 %a) {
  %x = sext i16 %a to i32
  %s = mul nsw i32 %x, -80
  ret i32 %s
}

; A constant whose low word is zero adds nothing there, so the high word
; takes ADD, not ADC with whatever carry an earlier instruction left.
; CHECK-LABEL: addhigh:
; CHECK-NOT: adc
; CHECK: add [[HI:[a-d]x]], 16256
; CHECK-NOT: adc
; CHECK: ret
define i32 @addhigh(i32 %e) {
  %s = shl i32 %e, 23
  %b = add i32 %s, 1065353216
  ret i32 %b
}

; The other four divisions call their own routines, the 32-bit ones with four
; argument words and the 64-bit ones with eight.
; CHECK-LABEL: otherHelpers:
; CHECK: call __udivsi3
; CHECK-NEXT: add sp, 8
; CHECK: call __modsi3
; CHECK-NEXT: add sp, 8
; CHECK: call __divdi3
; CHECK-NEXT: add sp, 16
; CHECK: call __umoddi3
; CHECK-NEXT: add sp, 16
define i64 @otherHelpers(i32 %a, i32 %b, i64 %c, i64 %d) {
  %q = udiv i32 %a, %b
  %r = srem i32 %q, %b
  %w = zext i32 %r to i64
  %x = sdiv i64 %c, %w
  %y = urem i64 %x, %d
  ret i64 %y
}

; A word ANDed with zero is zero, not the other word cleared.
; CHECK-LABEL: lowbit32:
; CHECK: and ax, 1
; CHECK-NOT: and {{.*}}, 0
; CHECK: ret
define i32 @lowbit32(i32 %a) {
  %r = and i32 %a, 1
  ret i32 %r
}
