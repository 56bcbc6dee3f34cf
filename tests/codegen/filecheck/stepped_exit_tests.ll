; A loop's test of its counter against a bound (`i == n`, the step `i + 1`
; beside it) tests the stepped value against the bound stepped once before
; the loop: the old value ends at the step, which is done in place.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK-LABEL: up_to_bound:
; CHECK: mov [[N:[a-z]+]], word [bp+6]
; CHECK-NEXT: inc [[N]]
; CHECK: L?0_1:
; CHECK-NEXT: mov bx, [[I:[a-z]+]]
; CHECK-NOT: {{^	mov [a-z]+, }}[[I]]
; CHECK: inc [[I]]
; CHECK-NEXT: cmp [[I]], [[N]]
; CHECK-NEXT: jne short L?0_1
define i16 @up_to_bound(i16* %p, i16 %n) {
entry:
  br label %loop
loop:
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %s = phi i16 [ 0, %entry ], [ %s1, %loop ]
  %q = getelementptr inbounds i16, i16* %p, i16 %i
  %v = load i16, i16* %q
  %s1 = add i16 %s, %v
  %i1 = add i16 %i, 1
  %e = icmp eq i16 %i, %n
  br i1 %e, label %done, label %loop
done:
  ret i16 %s1
}

; A constant bound is stepped as a number.
; CHECK-LABEL: up_to_constant:
; CHECK: inc [[I:[a-z]+]]
; CHECK-NEXT: cmp [[I]], 100
; CHECK-NEXT: jne short L?1_1
define i16 @up_to_constant(i16* %p) {
entry:
  br label %loop
loop:
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %s = phi i16 [ 0, %entry ], [ %s1, %loop ]
  %q = getelementptr inbounds i16, i16* %p, i16 %i
  %v = load i16, i16* %q
  %s1 = add i16 %s, %v
  %i1 = add i16 %i, 1
  %e = icmp eq i16 %i, 99
  br i1 %e, label %done, label %loop
done:
  ret i16 %s1
}

; The old value is stored after the step: the test stays on it.
; CHECK-LABEL: old_value_after_step:
; CHECK: cmp [[I:[a-z]+]], 99
define void @old_value_after_step(i16* %p) {
entry:
  br label %loop
loop:
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %i1 = add i16 %i, 1
  %q = getelementptr inbounds i16, i16* %p, i16 %i1
  store i16 %i, i16* %q
  %e = icmp eq i16 %i, 99
  br i1 %e, label %done, label %loop
done:
  ret void
}

; A test against zero stays a TEST.
; CHECK-LABEL: down_to_zero:
; CHECK: dec
; CHECK-NEXT: test
; CHECK-NOT: cmp
; CHECK: ret
define i16 @down_to_zero(i16* %p, i16 %n) {
entry:
  br label %loop
loop:
  %i = phi i16 [ %n, %entry ], [ %i1, %loop ]
  %s = phi i16 [ 0, %entry ], [ %s1, %loop ]
  %q = getelementptr inbounds i16, i16* %p, i16 %i
  %v = load i16, i16* %q
  %s1 = add i16 %s, %v
  %i1 = add i16 %i, -1
  %e = icmp eq i16 %i, 0
  br i1 %e, label %done, label %loop
done:
  ret i16 %s1
}
