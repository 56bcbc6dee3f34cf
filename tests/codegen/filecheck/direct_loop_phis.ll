; A loop header's phi read only inside the loop (its own block, an arm, the
; latch) is written at the ends of the blocks before the header: the
; counter lives in one register, with no copy at the top of the loop and
; none beside its step.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

@bytes = global [100 x i8] zeroinitializer

; CHECK-LABEL: counter_in_arm:
; CHECK: L?0_1:
; CHECK-NEXT: cmp byte [[[I:[a-z]+]]+$bytes], 0
; CHECK-NEXT: jne short [[LATCH:L\?0_[0-9]+]]
; CHECK-NEXT: L?0_2:
; CHECK-NEXT: add {{[a-z]+}}, [[I]]
; CHECK-NEXT: [[LATCH]]:
; CHECK-NEXT: inc [[I]]
; CHECK-NEXT: cmp [[I]], ax
; CHECK-NEXT: jne short L?0_1
define i16 @counter_in_arm(i16 %n) {
entry:
  br label %loop
loop:
  %i = phi i16 [ 0, %entry ], [ %i1, %latch ]
  %s = phi i16 [ 0, %entry ], [ %s1, %latch ]
  %q = getelementptr inbounds [100 x i8], [100 x i8]* @bytes, i16 0, i16 %i
  %v = load i8, i8* %q
  %c = icmp eq i8 %v, 0
  br i1 %c, label %arm, label %latch
arm:
  %t = add i16 %s, %i
  br label %latch
latch:
  %s1 = phi i16 [ %t, %arm ], [ %s, %loop ]
  %i1 = add i16 %i, 1
  %e = icmp eq i16 %i1, %n
  br i1 %e, label %done, label %loop
done:
  ret i16 %s1
}

; The counter read after the loop keeps its old value apart from the step's.
; CHECK-LABEL: used_after_loop:
; CHECK: L?1_1:
; CHECK-NEXT: mov [[I:[a-z]+]], [[PASS:[a-z]+]]
; CHECK: mov [[PASS]], [[I]]
; CHECK-NEXT: add [[PASS]], 3
; CHECK: xor ax, [[I]]
define i16 @used_after_loop(i16 %n) {
entry:
  br label %loop
loop:
  %i = phi i16 [ 0, %entry ], [ %i1, %latch ]
  %s = phi i16 [ 0, %entry ], [ %s1, %latch ]
  %q = getelementptr inbounds [100 x i8], [100 x i8]* @bytes, i16 0, i16 %i
  %v = load i8, i8* %q
  %c = icmp eq i8 %v, 0
  br i1 %c, label %arm, label %latch
arm:
  %t = add i16 %s, %i
  br label %latch
latch:
  %s1 = phi i16 [ %t, %arm ], [ %s, %loop ]
  %i1 = add i16 %i, 3
  %e = icmp ugt i16 %i1, %n
  br i1 %e, label %done, label %loop
done:
  %r = xor i16 %s1, %i
  ret i16 %r
}

; The address of i - 1, folded into the loop's load, is also the store's
; after the loop: the counter is read there, so it keeps its copy, and the
; store writes at the separator found, not one before it.
; CHECK-LABEL: cut_at_separator:
; CHECK: L?2_1:
; CHECK-NEXT: mov bx, [[PASS:[a-z]+]]
; CHECK: cmp byte [bx+$buf-1], 59
; CHECK-NOT: mov bx,
; CHECK: mov byte [bx+$buf-1], 0
@buf = global [80 x i8] zeroinitializer
@len = global i16 0

define void @cut_at_separator() {
entry:
  %n = load i16, i16* @len
  br label %loop
loop:
  %i = phi i16 [ %n, %entry ], [ %i1, %body ]
  %short = icmp ule i16 %i, 5
  br i1 %short, label %done, label %body
body:
  %i1 = add i16 %i, -1
  %p = getelementptr inbounds [80 x i8], [80 x i8]* @buf, i16 0, i16 %i1
  %v = load i8, i8* %p
  %e = icmp eq i8 %v, 59
  br i1 %e, label %found, label %loop
found:
  store i16 %i1, i16* @len
  store i8 0, i8* %p
  br label %done
done:
  ret void
}
