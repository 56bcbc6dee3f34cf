; The source names the runtime routines it calls, so the runtime files
; (included after it) assemble only those.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK: %define IR86_RUNTIME_SELECTED
; CHECK-NEXT: %define IR86_USES___divsi3
; CHECK-NEXT: %define IR86_USES___mulsi3
; CHECK-NEXT: section .text
define i32 @f(i32 %a, i32 %b) {
  %d = sdiv i32 %a, %b
  %m = mul i32 %d, %b
  ret i32 %m
}
