; Float operations are calls of the soft-float helpers, a float travelling
; as two words (low first); a compare tests the helper's sign.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK-LABEL: arith:
; CHECK: call __mulsf3
; CHECK-NEXT: add sp, 8
; CHECK: call __addsf3
define float @arith(float %a, float %b) {
  %m = fmul float %a, %b
  %s = fadd float %m, 5.000000e-01
  ret float %s
}

; 0.5 is 3F000000h: its high word pushed first.
; CHECK-LABEL: less:
; CHECK: mov [[HI:[a-d]x]], 16128
; CHECK-NEXT: push [[HI]]
; CHECK-NEXT: xor [[LO:[a-d]x]], [[LO]]
; CHECK-NEXT: push [[LO]]
; CHECK: call __ltsf2
; CHECK-NEXT: add sp, 8
; CHECK-NEXT: test ax, ax
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jge
define i1 @less(float %a) {
  %c = fcmp olt float %a, 5.000000e-01
  ret i1 %c
}

; CHECK-LABEL: greater:
; CHECK: call __gtsf2
; CHECK: test ax, ax
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jle
define i1 @greater(float %a, float %b) {
  %c = fcmp ogt float %a, %b
  ret i1 %c
}

; A 16-bit integer is sign-extended (CWD) before __floatsisf; a byte
; zero-extended before __floatunsisf.
; CHECK-LABEL: convert:
; CHECK: cwd
; CHECK: call __floatsisf
; CHECK: call __floatunsisf
; CHECK: call __fixsfsi
define i32 @convert(i16 %i, i8 %u) {
  %a = sitofp i16 %i to float
  %b = uitofp i8 %u to float
  %s = fdiv float %a, %b
  %r = fptosi float %s to i32
  ret i32 %r
}

; CHECK-LABEL: negate:
; CHECK: xor dx, -32768
define float @negate(float %a) {
  %n = fneg float %a
  ret float %n
}

; Each of the other compares calls its own helper and reads the sign or zero
; of its result; the jump skips the 1 when the compare is false.
; CHECK-LABEL: noGreater:
; CHECK: call __lesf2
; CHECK-NEXT: add sp, 8
; CHECK-NEXT: test ax, ax
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jg
; CHECK-LABEL: noLess:
; CHECK: call __gesf2
; CHECK: mov ax, 0
; CHECK-NEXT: jl
; CHECK-LABEL: equal:
; CHECK: call __eqsf2
; CHECK: mov ax, 0
; CHECK-NEXT: jne
; CHECK-LABEL: unequal:
; CHECK: call __nesf2
; CHECK: mov ax, 0
; CHECK-NEXT: je
define i1 @noGreater(float %a, float %b) {
  %c = fcmp ole float %a, %b
  ret i1 %c
}
define i1 @noLess(float %a, float %b) {
  %c = fcmp oge float %a, %b
  ret i1 %c
}
define i1 @equal(float %a, float %b) {
  %c = fcmp oeq float %a, %b
  ret i1 %c
}
define i1 @unequal(float %a, float %b) {
  %c = fcmp une float %a, %b
  ret i1 %c
}

; CHECK-LABEL: toUnsigned:
; CHECK: push word [bp+6]
; CHECK-NEXT: push word [bp+4]
; CHECK-NEXT: call __fixunssfsi
; CHECK-NEXT: add sp, 4
define i16 @toUnsigned(float %a) {
  %c = fptoui float %a to i16
  ret i16 %c
}
