; Products by constants as shifts and additions where that is cheaper than
; MUL (some 120 clocks a word), the MUL kept where it takes fewer
; instructions.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; 10x = ((x << 2) + x) << 1
; CHECK-LABEL: by_ten:
; CHECK-NOT: mul
; CHECK: shl [[R:[a-z]+]], 1
; CHECK-NEXT: shl [[R]], 1
; CHECK-NEXT: add [[R]], {{.*}}
; CHECK-NEXT: shl [[R]], 1
; CHECK-NOT: mul
; CHECK: ret
define i16 @by_ten(i16 %a) {
  %p = mul i16 %a, 10
  ret i16 %p
}

; 7x = (x << 3) - x, the shift by 3 through CL
; CHECK-LABEL: by_seven:
; CHECK-NOT: mul
; CHECK: mov cl, 3
; CHECK-NEXT: shl [[R:[a-z]+]], cl
; CHECK-NEXT: sub [[R]],
; CHECK: ret
define i16 @by_seven(i16 %a) {
  %p = mul i16 %a, 7
  ret i16 %p
}

; A 32-bit value shifts a bit at a time (its shift by a count is a loop).
; CHECK-LABEL: long_by_three:
; CHECK-NOT: mul
; CHECK: shl [[L:[a-z]+]], 1
; CHECK-NEXT: rcl [[H:[a-z]+]], 1
; CHECK-NEXT: add [[L]],
; CHECK-NEXT: adc [[H]],
; CHECK-NOT: loop
; CHECK: ret
define i32 @long_by_three(i32 %a) {
  %p = mul i32 %a, 3
  ret i32 %p
}

; Too many digits: MUL.
; CHECK-LABEL: by_117:
; CHECK: mul
; CHECK-LABEL: long_by_33:
; CHECK: mul
define i16 @by_117(i16 %a) {
  %p = mul i16 %a, 117
  ret i16 %p
}
define i32 @long_by_33(i32 %a) {
  %p = mul i32 %a, 33
  ret i32 %p
}
