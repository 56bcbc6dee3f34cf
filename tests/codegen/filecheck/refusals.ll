; What ir86 cannot translate with certainty it refuses, naming the function
; and the instruction, and writes nothing.
; EXPECT-REFUSAL
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK-DAG: ir86: dbl: cannot translate: double %a
define double @dbl(double %a, double %b) {
  %s = fadd double %a, %b
  ret double %s
}

; CHECK-DAG: ir86: wide: cannot translate: i128 %a
define i128 @wide(i128 %a, i128 %b) {
  %s = add i128 %a, %b
  ret i128 %s
}

; CHECK-DAG: ir86: asm: cannot translate: call void asm sideeffect "cli", ""()
define void @asm() {
  call void asm sideeffect "cli", ""()
  ret void
}

; CHECK-DAG: ir86: vla: cannot translate: %p = alloca i8, i16 %n, align 1
define void @vla(i16 %n) {
  %p = alloca i8, i16 %n
  store volatile i8 0, i8* %p
  ret void
}

; CHECK-DAG: ir86: vector: cannot translate: <2 x i16> %a
define <2 x i16> @vector(<2 x i16> %a, <2 x i16> %b) {
  %s = add <2 x i16> %a, %b
  ret <2 x i16> %s
}

; CHECK-DAG: ir86: funnel: cannot translate: %r = call i16 @llvm.fshl.i16(i16 %a, i16 %b, i16 %n)
define i16 @funnel(i16 %a, i16 %b, i16 %n) {
  %r = call i16 @llvm.fshl.i16(i16 %a, i16 %b, i16 %n)
  ret i16 %r
}
declare i16 @llvm.fshl.i16(i16, i16, i16)

; CHECK-DAG: ir86: trap: cannot translate: call void @llvm.trap()
define void @trap() {
  call void @llvm.trap()
  unreachable
}
declare void @llvm.trap()

; CHECK-DAG: ir86: dblop: cannot translate: %x = fpext float %a to double
define void @dblop(float %a, double* %p) {
  %x = fpext float %a to double
  %s = fadd double %x, %x
  store double %s, double* %p
  ret void
}

; CHECK-DAG: ir86: variadic: cannot translate: call void @llvm.va_start(i8* %p)
define void @variadic(i16 %n, ...) {
  %ap = alloca i8*
  %p = bitcast i8** %ap to i8*
  call void @llvm.va_start(i8* %p)
  ret void
}
declare void @llvm.va_start(i8*)

; CHECK-DAG: ir86: unorderedEqual: cannot translate: %c = fcmp ueq float %a, %b
define i1 @unorderedEqual(float %a, float %b) {
  %c = fcmp ueq float %a, %b
  ret i1 %c
}
