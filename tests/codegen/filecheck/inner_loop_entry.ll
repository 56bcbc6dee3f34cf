; A loop whose top decides each time round whether to enter an inner loop
; (a search's first match): the copies into the inner loop's phis run on
; that edge alone, in a block of their own before the inner loop, not on
; every step of the outer loop, and the outer loop's step copies nothing.
; CHECK-LABEL: find:
; CHECK: L?0_1:
; CHECK: jne short [[ADVANCE:L\?0_[0-9]+]]
; CHECK-NEXT: L?0_{{[0-9]+}}:
; CHECK-NEXT: mov
; CHECK-NEXT: mov
; CHECK-NEXT: L?0_2:
; CHECK: [[ADVANCE]]:
; CHECK-NOT: {{^L}}
; CHECK: jne short L?0_1
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

define i8* @find(i8* %hay, i8* %needle) {
entry:
  %n0 = load i8, i8* %needle
  %h0c = load i8, i8* %hay
  %empty = icmp eq i8 %h0c, 0
  br i1 %empty, label %none, label %outer
outer:
  %hc = phi i8 [ %h0c, %entry ], [ %nextc, %advance ]
  %h = phi i8* [ %hay, %entry ], [ %next, %advance ]
  %first = icmp eq i8 %hc, %n0
  br i1 %first, label %inner, label %advance
inner:
  %p = phi i8* [ %h, %outer ], [ %p1, %same ]
  %q = phi i8* [ %needle, %outer ], [ %q1, %same ]
  %p1 = getelementptr inbounds i8, i8* %p, i16 1
  %q1 = getelementptr inbounds i8, i8* %q, i16 1
  %qc = load i8, i8* %q1
  %end = icmp eq i8 %qc, 0
  br i1 %end, label %found, label %same
same:
  %pc = load i8, i8* %p1
  %eq = icmp eq i8 %pc, %qc
  br i1 %eq, label %inner, label %advance
advance:
  %next = getelementptr inbounds i8, i8* %h, i16 1
  %nextc = load i8, i8* %next
  %z = icmp eq i8 %nextc, 0
  br i1 %z, label %none, label %outer
found:
  ret i8* %h
none:
  ret i8* null
}
