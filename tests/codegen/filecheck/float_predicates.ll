; Every float predicate. An unordered one is the negation of the opposite
; ordered one, so it takes that helper, whose answer for a NaN makes the
; test true; ord and uno ask __unordsf2; ueq and one need two answers;
; true and false none. Each jump skips the 1 when the compare is false.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK-LABEL: ult:
; CHECK: call __gesf2
; CHECK: test ax, ax
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jge
; CHECK-LABEL: ule:
; CHECK: call __gtsf2
; CHECK: jg
; CHECK-LABEL: ugt:
; CHECK: call __lesf2
; CHECK: jle
; CHECK-LABEL: uge:
; CHECK: call __ltsf2
; CHECK: jl
; CHECK-LABEL: uno:
; CHECK: call __unordsf2
; CHECK: je
; CHECK-LABEL: ord:
; CHECK: call __unordsf2
; CHECK: jne
define i1 @ult(float %a, float %b) {
  %c = fcmp ult float %a, %b
  ret i1 %c
}
define i1 @ule(float %a, float %b) {
  %c = fcmp ule float %a, %b
  ret i1 %c
}
define i1 @ugt(float %a, float %b) {
  %c = fcmp ugt float %a, %b
  ret i1 %c
}
define i1 @uge(float %a, float %b) {
  %c = fcmp uge float %a, %b
  ret i1 %c
}
define i1 @uno(float %a, float %b) {
  %c = fcmp uno float %a, %b
  ret i1 %c
}
define i1 @ord(float %a, float %b) {
  %c = fcmp ord float %a, %b
  ret i1 %c
}

; Equal or unordered: either answer; ordered and unequal: both.
; CHECK-LABEL: ueq:
; CHECK: call __eqsf2
; CHECK: jne
; CHECK: call __unordsf2
; CHECK: je
; CHECK: or ax, {{si|di|bx|cx|dx}}
; CHECK-LABEL: one:
; CHECK: call __nesf2
; CHECK: je
; CHECK: call __unordsf2
; CHECK: jne
; CHECK: and ax, {{si|di|bx|cx|dx}}
define i1 @ueq(float %a, float %b) {
  %c = fcmp ueq float %a, %b
  ret i1 %c
}
define i1 @one(float %a, float %b) {
  %c = fcmp one float %a, %b
  ret i1 %c
}

; CHECK-LABEL: always:
; CHECK-NEXT: mov ax, 1
; CHECK-NEXT: ret
; CHECK-LABEL: never:
; CHECK-NEXT: xor ax, ax
; CHECK-NEXT: ret
define i1 @always(float %a, float %b) {
  %c = fcmp true float %a, %b
  ret i1 %c
}
define i1 @never(float %a, float %b) {
  %c = fcmp false float %a, %b
  ret i1 %c
}

; The 64-bit conversions: four words in, or four out in AX BX CX DX.
; CHECK-LABEL: fromSigned64:
; CHECK: push word [bp+10]
; CHECK-NEXT: push word [bp+8]
; CHECK-NEXT: push word [bp+6]
; CHECK-NEXT: push word [bp+4]
; CHECK-NEXT: call __floatdisf
; CHECK-NEXT: add sp, 8
; CHECK-LABEL: fromUnsigned64:
; CHECK: call __floatundisf
; CHECK-LABEL: toSigned64:
; CHECK: call __fixsfdi
; CHECK-NEXT: add sp, 4
; CHECK-NEXT: mov word {{\[}}[[P:si|di|bx]]{{\]}}, ax
; CHECK-NEXT: mov word {{\[}}[[P]]+2], bx
; CHECK-NEXT: mov word {{\[}}[[P]]+4], cx
; CHECK-NEXT: mov word {{\[}}[[P]]+6], dx
; CHECK-LABEL: toUnsigned64:
; CHECK: call __fixunssfdi
define float @fromSigned64(i64 %a) {
  %c = sitofp i64 %a to float
  ret float %c
}
define float @fromUnsigned64(i64 %a) {
  %c = uitofp i64 %a to float
  ret float %c
}
define void @toSigned64(float %a, i64* %p) {
  %c = fptosi float %a to i64
  store i64 %c, i64* %p
  ret void
}
define i64 @toUnsigned64(float %a) {
  %c = fptoui float %a to i64
  ret i64 %c
}
