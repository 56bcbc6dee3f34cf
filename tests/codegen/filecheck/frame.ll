; Frame lowering: locals whose lifetimes do not overlap share their bytes
; (in a loop too), overlapping ones do not.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
declare void @use(i8*)
declare void @llvm.lifetime.start.p0i8(i64, i8*)
declare void @llvm.lifetime.end.p0i8(i64, i8*)

; CHECK-LABEL: shared:
; CHECK: sub sp, 20
; CHECK: lea ax, [bp-20]
; CHECK: lea ax, [bp-20]
define void @shared() {
  %a = alloca [20 x i8]
  %b = alloca [20 x i8]
  %pa = getelementptr [20 x i8], [20 x i8]* %a, i16 0, i16 0
  %pb = getelementptr [20 x i8], [20 x i8]* %b, i16 0, i16 0
  call void @llvm.lifetime.start.p0i8(i64 20, i8* %pa)
  call void @use(i8* %pa)
  call void @llvm.lifetime.end.p0i8(i64 20, i8* %pa)
  call void @llvm.lifetime.start.p0i8(i64 20, i8* %pb)
  call void @use(i8* %pb)
  call void @llvm.lifetime.end.p0i8(i64 20, i8* %pb)
  ret void
}

; CHECK-LABEL: overlapping:
; CHECK: sub sp, 40
; CHECK: lea ax, [bp-20]
; CHECK: lea ax, [bp-40]
define void @overlapping() {
  %a = alloca [20 x i8]
  %b = alloca [20 x i8]
  %pa = getelementptr [20 x i8], [20 x i8]* %a, i16 0, i16 0
  %pb = getelementptr [20 x i8], [20 x i8]* %b, i16 0, i16 0
  call void @llvm.lifetime.start.p0i8(i64 20, i8* %pa)
  call void @llvm.lifetime.start.p0i8(i64 20, i8* %pb)
  call void @use(i8* %pa)
  call void @use(i8* %pb)
  call void @llvm.lifetime.end.p0i8(i64 20, i8* %pa)
  call void @llvm.lifetime.end.p0i8(i64 20, i8* %pb)
  ret void
}

; CHECK-LABEL: inloop:
; CHECK: sub sp, 8
; CHECK: lea ax, [bp-8]
; CHECK: lea ax, [bp-8]
define void @inloop(i16 %n) {
entry:
  %a = alloca [8 x i8]
  %b = alloca [8 x i8]
  %pa = getelementptr [8 x i8], [8 x i8]* %a, i16 0, i16 0
  %pb = getelementptr [8 x i8], [8 x i8]* %b, i16 0, i16 0
  br label %l
l:
  %i = phi i16 [ 0, %entry ], [ %i1, %l2 ]
  call void @llvm.lifetime.start.p0i8(i64 8, i8* %pa)
  call void @use(i8* %pa)
  call void @llvm.lifetime.end.p0i8(i64 8, i8* %pa)
  br label %l2
l2:
  call void @llvm.lifetime.start.p0i8(i64 8, i8* %pb)
  call void @use(i8* %pb)
  call void @llvm.lifetime.end.p0i8(i64 8, i8* %pb)
  %i1 = add i16 %i, 1
  %c = icmp ult i16 %i1, %n
  br i1 %c, label %l, label %x
x:
  ret void
}

; A local live from a start in one block to an end in a block laid out
; before the start's successor keeps its bytes on every path between.
; CHECK-LABEL: crossing:
; CHECK: sub sp, 16
; CHECK-DAG: lea ax, [bp-8]
; CHECK-DAG: lea ax, [bp-16]
define void @crossing(i1 %c) {
entry:
  %a = alloca [8 x i8]
  %b = alloca [8 x i8]
  %pa = getelementptr [8 x i8], [8 x i8]* %a, i16 0, i16 0
  %pb = getelementptr [8 x i8], [8 x i8]* %b, i16 0, i16 0
  br label %start
done:
  call void @use(i8* %pa)
  call void @llvm.lifetime.end.p0i8(i64 8, i8* %pa)
  ret void
start:
  call void @llvm.lifetime.start.p0i8(i64 8, i8* %pa)
  br label %other
other:
  call void @llvm.lifetime.start.p0i8(i64 8, i8* %pb)
  call void @use(i8* %pb)
  call void @llvm.lifetime.end.p0i8(i64 8, i8* %pb)
  br label %done
}
