; The variable part of an address computed once, its constant part the
; displacement of each access: the fields of a[i] share the register that
; holds i * 6, and an index that a loop does not change is scaled before it.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

%struct.Node = type { i16, i16, i16 }
@pool = global [40 x %struct.Node] zeroinitializer
@grid = global [14 x [14 x i16]] zeroinitializer

; CHECK-LABEL: fill:
; CHECK-NOT: mul
; CHECK: mov word [[[R:[a-z]+]]+$pool], {{.*}}
; CHECK-NOT: {{^	(shl|add|mul)}}
; CHECK: mov word [[[R]]+$pool+2], {{.*}}
; CHECK-NOT: {{^	(shl|add|mul)}}
; CHECK: mov word [[[R]]+$pool+4], {{.*}}
; CHECK: ret
define void @fill(i16 %i, i16 %a, i16 %b, i16 %c) {
  %x = getelementptr inbounds [40 x %struct.Node], [40 x %struct.Node]* @pool, i16 0, i16 %i, i32 0
  %y = getelementptr inbounds [40 x %struct.Node], [40 x %struct.Node]* @pool, i16 0, i16 %i, i32 1
  %z = getelementptr inbounds [40 x %struct.Node], [40 x %struct.Node]* @pool, i16 0, i16 %i, i32 2
  store i16 %a, i16* %x
  store i16 %b, i16* %y
  store i16 %c, i16* %z
  ret void
}

; The row's offset i * 28 (((i << 3) - i) << 2) is made once, before the
; loop over j.
; CHECK-LABEL: row_sum:
; CHECK: sub
; CHECK: L?1_1:
; CHECK-NOT: {{^	(sub|mul)}}
; CHECK: word [{{.*}}$grid]
; CHECK-NOT: {{^	(sub|mul)}}
; CHECK: jne
define i16 @row_sum(i16 %i) {
entry:
  br label %loop
loop:
  %j = phi i16 [ 0, %entry ], [ %j1, %loop ]
  %s = phi i16 [ 0, %entry ], [ %s1, %loop ]
  %p = getelementptr inbounds [14 x [14 x i16]], [14 x [14 x i16]]* @grid, i16 0, i16 %i, i16 %j
  %v = load i16, i16* %p
  %s1 = add i16 %s, %v
  %j1 = add i16 %j, 1
  %c = icmp eq i16 %j1, 14
  br i1 %c, label %done, label %loop
done:
  ret i16 %s1
}

; One index scaled by a power of two in one access: scaled in place.
; CHECK-LABEL: element:
; CHECK: shl [[R:[a-z]+]], 1
; CHECK-NEXT: mov ax, word [[[R]]+$grid+6]
define i16 @element(i16 %j) {
  %p = getelementptr inbounds [14 x [14 x i16]], [14 x [14 x i16]]* @grid, i16 0, i16 0, i16 %j
  %q = getelementptr inbounds i16, i16* %p, i16 3
  %v = load i16, i16* %q
  ret i16 %v
}

; A constant added to the index is part of the displacement: row[i + 1]
; and row[i + 21] share i * 2.
@row = global [40 x i16] zeroinitializer
; CHECK-LABEL: neighbours:
; CHECK: shl [[R:[a-z]+]], 1
; CHECK-NEXT: mov word [[[R]]+$row+2], 7
; CHECK-NEXT: mov word [[[R]]+$row+42], 9
; CHECK: ret
define void @neighbours(i16 %i) {
  %j = add nuw nsw i16 %i, 1
  %k = add nuw nsw i16 %i, 21
  %p = getelementptr inbounds [40 x i16], [40 x i16]* @row, i16 0, i16 %j
  %q = getelementptr inbounds [40 x i16], [40 x i16]* @row, i16 0, i16 %k
  store i16 7, i16* %p
  store i16 9, i16* %q
  ret void
}
