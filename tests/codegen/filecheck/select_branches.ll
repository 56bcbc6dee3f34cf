; The selects of a block on one condition become one branch into each arm's
; own work: the work runs only on the path that takes it, and the condition
; is tested once.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; A sum and a count on one condition (what `if (!a[i]) { ++n; s += i; }`
; becomes): one test of the byte, and the 32-bit addition and the count's
; increment only on the path that counts; no 0/1 made of the condition.
; CHECK-LABEL: count_and_sum:
; CHECK: L?0_1:
; CHECK-NOT: {{^	(add|adc|inc)}}
; CHECK: cmp byte [{{.*}}], 0
; CHECK-NOT: {{^	(mov [a-d]x, 0|add|adc|inc)}}
; CHECK: jne short [[SKIP:L\?0_[0-9]+]]
; CHECK-NEXT: L?0_2:
; CHECK-NEXT: add
; CHECK-NEXT: adc {{[a-z]+}}, 0
; CHECK-NOT: {{^	j}}
; CHECK: inc
; CHECK-NEXT: [[SKIP]]:
; CHECK-NOT: test
; CHECK: jne short L?0_1
define i16 @count_and_sum(i8* %p, i16 %n, i32* %sum) {
entry:
  br label %loop
loop:
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %k = phi i16 [ 0, %entry ], [ %k1, %loop ]
  %s = phi i32 [ 0, %entry ], [ %s1, %loop ]
  %q = getelementptr inbounds i8, i8* %p, i16 %i
  %v = load i8, i8* %q
  %c = icmp eq i8 %v, 0
  %w = zext i16 %i to i32
  %t = add i32 %s, %w
  %s1 = select i1 %c, i32 %t, i32 %s
  %z = zext i1 %c to i16
  %k1 = add i16 %k, %z
  %i1 = add i16 %i, 1
  %e = icmp eq i16 %i1, %n
  br i1 %e, label %done, label %loop
done:
  store i32 %s1, i32* %sum
  ret i16 %k1
}

; One arm of work: it runs after the branch, on its own path.
; CHECK-LABEL: one_arm:
; CHECK: cmp ax, word [bp+6]
; CHECK-NEXT: jae short [[DONE:L\?1_[0-9]+]]
; CHECK-NEXT: L?1_1:
; CHECK: shl
; CHECK: [[DONE]]:
define i16 @one_arm(i16 %x, i16 %y) {
  %c = icmp ult i16 %x, %y
  %a = mul i16 %x, 3
  %b = add i16 %a, %y
  %r = select i1 %c, i16 %b, i16 %x
  ret i16 %r
}

; An operation in each arm: the lighter stays above the branch, the other
; is made on its own way alone.
; CHECK-LABEL: light_arms:
; CHECK: add [[F:[a-z]+]], 55
; CHECK-NEXT: cmp ax, 10
; CHECK-NEXT: jae short
; CHECK-NOT: add
; CHECK: or ax, 48
; CHECK-NOT: add
; CHECK: ret
define i16 @light_arms(i16 %x) {
  %c = icmp ult i16 %x, 10
  %a = or i16 %x, 48
  %b = add i16 %x, 55
  %r = select i1 %c, i16 %a, i16 %b
  ret i16 %r
}

; Arms of several operations each: each has a block of its own.
; CHECK-LABEL: heavy_arms:
; CHECK: cmp
; CHECK-NEXT: jge short [[ELSE:L\?3_[0-9]+]]
; CHECK: xor ax, 21
; CHECK: jmp short [[JOIN:L\?3_[0-9]+]]
; CHECK-NEXT: [[ELSE]]:
; CHECK: xor ax, 37
; CHECK: [[JOIN]]:
define i16 @heavy_arms(i16 %x, i16 %y) {
  %c = icmp slt i16 %x, %y
  %a1 = mul i16 %x, %y
  %a2 = xor i16 %a1, 21
  %a3 = shl i16 %a2, 1
  %a4 = sub i16 %a3, %y
  %b1 = mul i16 %y, %y
  %b2 = xor i16 %b1, 37
  %b3 = shl i16 %b2, 1
  %b4 = sub i16 %b3, %x
  %r = select i1 %c, i16 %a4, i16 %b4
  ret i16 %r
}

; Two selects on one condition and no work of their own: one compare, and
; the values go where the paths meet.
; CHECK-LABEL: one_test:
; CHECK: cmp ax, dx
; CHECK-NOT: {{^	(cmp|test)}}
; CHECK: ret
define void @one_test(i16 %x, i16 %y, i16* %p, i16* %q) {
  %c = icmp sgt i16 %x, %y
  %a = select i1 %c, i16 %x, i16 %y
  %b = select i1 %c, i16 %y, i16 %x
  store i16 %a, i16* %p
  store i16 %b, i16* %q
  ret void
}

; The counts `n - zext c` and `k + sext c` are decrements on the path where
; c holds, beside the arm's product.
; CHECK-LABEL: counts_down:
; CHECK: jae short [[DONE:L\?5_[0-9]+]]
; CHECK: mul
; CHECK: dec
; CHECK: dec
; CHECK: [[DONE]]:
; CHECK-NOT: {{^	(sub|neg|inc|dec)}}
; CHECK: ret
define i16 @counts_down(i16 %x, i16 %y, i16 %n, i16 %k) {
  %c = icmp ult i16 %x, %y
  %w = mul i16 %x, %y
  %a = select i1 %c, i16 %w, i16 %y
  %z = zext i1 %c to i16
  %m = sub i16 %n, %z
  %s = sext i1 %c to i16
  %m2 = add i16 %s, %k
  %r1 = xor i16 %a, %m
  %r = xor i16 %r1, %m2
  ret i16 %r
}

; The arms' values go straight on to the phi of the next block, with no
; block of their own where the paths meet.
; CHECK-LABEL: into_phis:
; CHECK: cmp {{ax|word \[bp\+4\]}}, 7
; CHECK-NEXT: jne short
; CHECK-NEXT: L?6_2:
; CHECK: shl
; CHECK-NEXT: shl
; CHECK-NEXT: jmp short [[DONE:L\?6_[0-9]+]]
; CHECK: [[DONE]]:
; CHECK-NEXT: pop bp
; CHECK-NEXT: ret
define i16 @into_phis(i16 %x, i16 %y, i1 %go) {
entry:
  br i1 %go, label %pick, label %done
pick:
  %c = icmp eq i16 %x, 7
  %w = shl i16 %y, 2
  %a = select i1 %c, i16 %w, i16 %x
  br label %done
done:
  %r = phi i16 [ %a, %pick ], [ 0, %entry ]
  ret i16 %r
}

; A select in an arm's work becomes a branch of its own there, and a compare
; that only a select below the split reads goes down with it, to set the
; flags for its branch instead of being kept as 0 or 1.
; CHECK-LABEL: nested:
; CHECK: {{test dx, dx|cmp word \[bp\+8\], 0}}
; CHECK-NEXT: jne short
; CHECK: shl
; CHECK: cmp ax, word [bp+6]
; CHECK-NEXT: jae short
define i16 @nested(i16 %x, i16 %y, i16 %z) {
  %c = icmp ult i16 %x, %y
  %d = icmp eq i16 %z, 0
  %m = mul i16 %x, 3
  %s = select i1 %d, i16 %m, i16 %y
  %a = add i16 %s, 1
  %r = select i1 %c, i16 %a, i16 %x
  ret i16 %r
}

; A later select on the condition whose arm reads the first one's value is
; not made a phi with it: the shift of that value waits until the value is
; there, after the first join, and the later select splits on its own.
; CHECK-LABEL: reads_first:
; CHECK: je short [[FIRST:L\?8_[0-9]+]]
; CHECK-NOT: cl
; CHECK: [[FIRST]]:
; CHECK: jne short
; CHECK: mov cl, 6
; CHECK-NEXT: shl [[S:[a-d]x]], cl
define i16 @reads_first(i16 %x, i16 %y, i16 %z, i1 %c) {
  %w = mul i16 %x, 3
  %a = select i1 %c, i16 %w, i16 %y
  %s = shl i16 %a, 6
  %b = select i1 %c, i16 %z, i16 %s
  %r = xor i16 %a, %b
  ret i16 %r
}

; A select nothing reads stays out, so a dead one of a type the selector
; refuses (double) does not become a phi it would have to copy.
; CHECK-LABEL: dead_double:
; CHECK: je short
; CHECK: shl
define i16 @dead_double(i1 %c, i16 %x) {
  %d = select i1 %c, double 1.0, double 2.0
  %w = mul i16 %x, 3
  %r = select i1 %c, i16 %w, i16 %x
  ret i16 %r
}

; A select on the condition that only a later one's arm reads is a phi of
; the split, not work of that arm: the arm's product reads the phi after the
; first join.
; CHECK-LABEL: select_in_arm:
; CHECK: je short [[FIRST:L\?10_[0-9]+]]
; CHECK-NOT: shl
; CHECK: [[FIRST]]:
; CHECK: je short [[SECOND:L\?10_[0-9]+]]
; CHECK: shl
; CHECK: [[SECOND]]:
define i16 @select_in_arm(i16 %x, i16 %y, i16 %z, i1 %c, i16* %p) {
  %a0 = select i1 %c, i16 %z, i16 %y
  store i16 %a0, i16* %p
  %a = select i1 %c, i16 %x, i16 %y
  %w = mul i16 %a, 3
  %b = select i1 %c, i16 %w, i16 %z
  ret i16 %b
}

; The CRC step: the shift both arms read is made once, above the branch,
; and the XOR only on the way that needs it.
; CHECK-LABEL: crc_step:
; CHECK: shl [[S:[a-d]x]], 1
; CHECK-NEXT: cmp {{[a-d]x}}, 0
; CHECK-NEXT: jge short [[JOIN:L\?[0-9_]+]]
; CHECK: xor [[S]], 4129
; CHECK-NEXT: [[JOIN]]:
define i16 @crc_step(i16 %c0, i16 %n0) {
entry:
  br label %loop
loop:
  %n = phi i16 [ %n0, %entry ], [ %n1, %loop ]
  %c = phi i16 [ %c0, %entry ], [ %c1, %loop ]
  %s = shl i16 %c, 1
  %x = xor i16 %s, 4129
  %neg = icmp slt i16 %c, 0
  %c1 = select i1 %neg, i16 %x, i16 %s
  %n1 = add i16 %n, -1
  %z = icmp eq i16 %n1, 0
  br i1 %z, label %done, label %loop
done:
  ret i16 %c1
}

; Both words of a wide arm go to its side.
; CHECK-LABEL: wide_arm:
; CHECK: shr [[HI:[a-d]x]], 1
; CHECK-NEXT: rcr [[LO:[a-d]x]], 1
; CHECK: je short [[JOIN:L\?[0-9_]+]]
; CHECK: xor [[LO]], -31968
; CHECK-NEXT: xor [[HI]], -4680
; CHECK-NEXT: [[JOIN]]:
define i32 @wide_arm(i32 %v) {
  %bit = and i32 %v, 1
  %even = icmp eq i32 %bit, 0
  %h = lshr i32 %v, 1
  %x = xor i32 %h, -306674912
  %r = select i1 %even, i32 %h, i32 %x
  ret i32 %r
}
