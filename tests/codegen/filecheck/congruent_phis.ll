; Phis of one block that always hold the same value become one: the loop
; carries the value once, and the update that repeated it goes.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; Two sums of the same start and the same update (what the optimiser leaves
; of `if (c) { s += i; t += i; }` with s and t once equal): one 32-bit
; addition an iteration, and both sums read after the loop are that one.
; CHECK-LABEL: two_sums:
; CHECK: L?0_1:
; CHECK-NOT: {{^	(add|adc)}}
; CHECK: add [[LO:[a-z]+]], {{[a-z]+}}
; CHECK-NEXT: adc [[HI:[a-z]+]], 0
; CHECK-NOT: {{^	(add|adc)}}
; CHECK: jne short L?0_1
; CHECK-NEXT: L?0_4:
; CHECK-NEXT: xor [[LO]], [[LO]]
; CHECK-NEXT: xor [[HI]], [[HI]]
define i32 @two_sums(i8* %p, i16 %n) {
entry:
  br label %loop
loop:
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %a = phi i32 [ 0, %entry ], [ %a1, %loop ]
  %b = phi i32 [ 0, %entry ], [ %b1, %loop ]
  %q = getelementptr inbounds i8, i8* %p, i16 %i
  %v = load i8, i8* %q
  %c = icmp eq i8 %v, 0
  %w = zext i16 %i to i32
  %s = add i32 %b, %w
  %a1 = select i1 %c, i32 %s, i32 %a
  %b1 = select i1 %c, i32 %s, i32 %b
  %i1 = add i16 %i, 1
  %e = icmp eq i16 %i1, %n
  br i1 %e, label %done, label %loop
done:
  %r = xor i32 %a1, %b1
  ret i32 %r
}

; Congruent only under the assumption that they are: each one's update reads
; the other, so neither is proven equal before both are taken to be.
; CHECK-LABEL: crossed:
; CHECK: L?1_1:
; CHECK-NEXT: shl [[A:[a-z]+]], 1
; CHECK-NEXT: inc
; CHECK-NEXT: cmp
; CHECK-NEXT: jne short L?1_1
; CHECK: mov ax, [[A]]
; CHECK-NEXT: sub ax, [[A]]
define i16 @crossed(i16 %n) {
entry:
  br label %loop
loop:
  %a = phi i16 [ 1, %entry ], [ %b1, %loop ]
  %b = phi i16 [ 1, %entry ], [ %a1, %loop ]
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %a1 = shl i16 %a, 1
  %b1 = shl i16 %b, 1
  %i1 = add i16 %i, 1
  %e = icmp eq i16 %i1, %n
  br i1 %e, label %done, label %loop
done:
  %r = sub i16 %a1, %b1
  ret i16 %r
}

; The same update from different starts: two values, two shifts.
; CHECK-LABEL: different_starts:
; CHECK: L?2_1:
; CHECK-NEXT: shl [[A:[a-z]+]], 1
; CHECK-NEXT: shl [[B:[a-z]+]], 1
; CHECK: mov ax, [[A]]
; CHECK-NEXT: sub ax, [[B]]
define i16 @different_starts(i16 %n) {
entry:
  br label %loop
loop:
  %a = phi i16 [ 1, %entry ], [ %a1, %loop ]
  %b = phi i16 [ 2, %entry ], [ %b1, %loop ]
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %a1 = shl i16 %a, 1
  %b1 = shl i16 %b, 1
  %i1 = add i16 %i, 1
  %e = icmp eq i16 %i1, %n
  br i1 %e, label %done, label %loop
done:
  %r = sub i16 %a1, %b1
  ret i16 %r
}

; The same start and different updates: two values.
; CHECK-LABEL: different_updates:
; CHECK: L?3_1:
; CHECK-NEXT: shl [[A:[a-z]+]], 1
; CHECK: add [[B:[a-z]+]], 3
; CHECK: mov ax, [[A]]
; CHECK-NEXT: sub ax, [[B]]
define i16 @different_updates(i16 %n) {
entry:
  br label %loop
loop:
  %a = phi i16 [ 1, %entry ], [ %a1, %loop ]
  %b = phi i16 [ 1, %entry ], [ %b1, %loop ]
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %a1 = shl i16 %a, 1
  %b1 = add i16 %b, 3
  %i1 = add i16 %i, 1
  %e = icmp eq i16 %i1, %n
  br i1 %e, label %done, label %loop
done:
  %r = sub i16 %a1, %b1
  ret i16 %r
}
