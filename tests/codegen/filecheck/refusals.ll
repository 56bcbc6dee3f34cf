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

; An odd width where it crosses a call or the function's own edges is named,
; not what is next to it.
; CHECK-DAG: ir86: oddArgument: cannot translate: i24 %a
define i16 @oddArgument(i24 %a) {
  %t = trunc i24 %a to i16
  ret i16 %t
}
; CHECK-DAG: ir86: oddResult: cannot translate: ret i24 %s
define i24 @oddResult(i32 %a) {
  %s = trunc i32 %a to i24
  ret i24 %s
}
; CHECK-DAG: ir86: oddCall: cannot translate: call void @takesOdd(i24 %s)
define void @oddCall(i32 %a) {
  %s = trunc i32 %a to i24
  call void @takesOdd(i24 %s)
  ret void
}
declare void @takesOdd(i24)
; CHECK-DAG: ir86: widerThan64: cannot translate: %w = zext i64 %a to i72
define i16 @widerThan64(i64 %a) {
  %w = zext i64 %a to i72
  %t = trunc i72 %w to i16
  ret i16 %t
}

; The pair of an overflow intrinsic is an aggregate: only its parts translate.
; CHECK-DAG: ir86: overflowPair: cannot translate: %r = call { i16, i1 } @llvm.uadd.with.overflow.i16(i16 %a, i16 %b)
define void @overflowPair(i16 %a, i16 %b, { i16, i1 }* %p) {
  %r = call { i16, i1 } @llvm.uadd.with.overflow.i16(i16 %a, i16 %b)
  store { i16, i1 } %r, { i16, i1 }* %p
  ret void
}
declare { i16, i1 } @llvm.uadd.with.overflow.i16(i16, i16)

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
