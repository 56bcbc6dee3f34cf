; What ir86 cannot translate with certainty it refuses, naming the function
; and the instruction, and writes nothing.
; EXPECT-REFUSAL
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; Only float has soft-float helpers: a double is refused as such, at its
; source line when the module has debug information.
; CHECK-DAG: ir86: dbl: cannot translate double (only float is supported): double %a
define double @dbl(double %a, double %b) {
  %s = fadd double %a, %b
  ret double %s
}

; CHECK-DAG: ir86: asm: cannot translate: call void asm sideeffect "cli", ""()
define void @asm() {
  call void asm sideeffect "cli", ""()
  ret void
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

; CHECK-DAG: ir86: dblop: cannot translate double (only float is supported): %x = fpext float %a to double
define void @dblop(float %a, double* %p) {
  %x = fpext float %a to double
  %s = fadd double %x, %x
  store double %s, double* %p
  ret void
}

; CHECK-DAG: ir86: located: cannot translate double at scale.cpp:7 (only float is supported): %x = fpext float %a to double
define float @located(float %a) !dbg !4 {
  %x = fpext float %a to double, !dbg !7
  %y = fadd double %x, 1.000000e+00, !dbg !7
  %z = fptrunc double %y to float, !dbg !7
  ret float %z, !dbg !7
}

; No helper divides more than 64 bits.
; CHECK-DAG: ir86: divide128: cannot translate: %q = udiv i128 %a, %b
define void @divide128(i128* %p) {
  %a = load i128, i128* %p
  %b = load i128, i128* getelementptr (i128, i128* null, i16 1)
  %q = udiv i128 %a, %b
  store i128 %q, i128* %p
  ret void
}

; A result has at most the four registers AX BX CX DX; clang returns
; anything larger through memory.
; CHECK-DAG: ir86: result128: cannot translate: ret i128 %a
define i128 @result128(i128* %p) {
  %a = load i128, i128* %p
  ret i128 %a
}

; A vector of bytes holds two to a word where an integer's word holds them;
; its bitcast is not a copy of words.
; CHECK-DAG: ir86: bytesAsLong: cannot translate: %l = bitcast <4 x i8> %v to i32
define i32 @bytesAsLong(<4 x i8>* %p) {
  %v = load <4 x i8>, <4 x i8>* %p
  %l = bitcast <4 x i8> %v to i32
  ret i32 %l
}

; A constant length beyond 16 bits is no object of the small model.
; CHECK-DAG: ir86: huge: cannot translate: call void @llvm.memset.p0i8.i32(i8* %p, i8 0, i32 70000, i1 false)
define void @huge(i8* %p) {
  call void @llvm.memset.p0i8.i32(i8* %p, i8 0, i32 70000, i1 false)
  ret void
}
declare void @llvm.memset.p0i8.i32(i8*, i8, i32, i1)

!llvm.dbg.cu = !{!0}
!llvm.module.flags = !{!3}
!0 = distinct !DICompileUnit(language: DW_LANG_C_plus_plus_14, file: !1, emissionKind: FullDebug)
!1 = !DIFile(filename: "scale.cpp", directory: "/src")
!3 = !{i32 2, !"Debug Info Version", i32 3}
!4 = distinct !DISubprogram(name: "located", scope: !1, file: !1, line: 5, type: !5, unit: !0, spFlags: DISPFlagDefinition)
!5 = !DISubroutineType(types: !6)
!6 = !{}
!7 = !DILocation(line: 7, column: 12, scope: !4)
