; The static constructors are roots of the link, and their addresses a
; table in .data, by priority and then as listed, which the start-up walks
; before the entry; the definition tells it the table is there. The
; destructors are never called, so they are not kept.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

@llvm.global_ctors = appending global [3 x { i32, void ()*, i8* }] [
  { i32, void ()*, i8* } { i32 65535, void ()* @late, i8* null },
  { i32, void ()*, i8* } { i32 101, void ()* @early, i8* null },
  { i32, void ()*, i8* } { i32 65535, void ()* bitcast (i16 ()* @later to void ()*), i8* null }]
@llvm.global_dtors = appending global [1 x { i32, void ()*, i8* }] [
  { i32, void ()*, i8* } { i32 65535, void ()* @destroy, i8* null }]
@counter = internal global i16 0

; CHECK-DAG: ; keep late from program <- root
; CHECK-DAG: ; keep early from program <- root
; CHECK-DAG: ; keep later from program <- root
; CHECK-NOT: ; keep destroy
; CHECK-LABEL: section .data
; CHECK: %define IR86_CONSTRUCTORS
; CHECK-NEXT: align 2, db 0
; CHECK-NEXT: L?constructors:
; CHECK-NEXT: dw $early
; CHECK-NEXT: dw $late
; CHECK-NEXT: dw $later
; CHECK-NEXT: L?constructors_end:
define internal void @late() {
  store i16 2, i16* @counter
  ret void
}
define internal void @early() {
  store i16 1, i16* @counter
  ret void
}
define internal i16 @later() {
  store i16 3, i16* @counter
  ret i16 0
}
define internal void @destroy() {
  store i16 0, i16* @counter
  ret void
}
