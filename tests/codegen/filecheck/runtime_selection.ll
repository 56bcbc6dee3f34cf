; The link takes from the runtime the routines that the lowered code calls
; and those they call in turn, and nothing else: the account at the top says
; so, and the source holds those routines only.
; IR86-LIBRARY: codegen/runtime/divide32.asm
; IR86-LIBRARY: codegen/runtime/divide64.asm
; IR86-LIBRARY: codegen/runtime/multiply32.asm
; IR86-LIBRARY: codegen/runtime/multiply64.asm
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK: ; keep f from program <- root
; CHECK-NEXT: ; keep L?rt_udivmod32 from {{.*}}/divide32.asm <- __divsi3
; CHECK-NEXT: ; keep __divsi3 from {{.*}}/divide32.asm <- f
; CHECK-NEXT: ; keep L?rt_magnitudes32 from {{.*}}/divide32.asm <- __divsi3
; CHECK-NEXT: ; keep __mulsi3 from {{.*}}/multiply32.asm <- f
; CHECK-NEXT: ; drop __udivsi3 from
; CHECK-NEXT: ; drop __umodsi3 from
; CHECK-NEXT: ; drop __modsi3 from
; CHECK-NEXT: ; drop L?rt_udivmod64 from
; CHECK:      ; drop __muldi3 from
; CHECK-LABEL: {{^}}L?rt_udivmod32:
; CHECK-NOT:   {{^}}__udivsi3:
; CHECK-NOT:   {{^}}__umodsi3:
; CHECK:       {{^}}__divsi3:
; CHECK-NOT:   {{^}}__modsi3:
; CHECK:       {{^}}L?rt_magnitudes32:
; CHECK-NOT:   {{^}}L?rt_udivmod64:
; CHECK-NOT:   {{^}}__{{u?}}{{div|mod}}di3:
; CHECK:       {{^}}__mulsi3:
; CHECK-NOT:   {{^}}__muldi3:
; CHECK:       {{^}}$f:
define i32 @f(i32 %a, i32 %b) {
  %d = sdiv i32 %a, %b
  %m = mul i32 %d, %b
  ret i32 %m
}
