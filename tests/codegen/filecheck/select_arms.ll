; A select whose arms are computed for it alone becomes a branch, each arm
; computed on its own side: the compare comes first, so the value it reads
; is stepped in place instead of copied before each two-address step.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; The CRC step: the shift both arms read is computed on each side.
; CHECK-LABEL: crc_step:
; CHECK: L?0_1:
; CHECK-NEXT: cmp [[C:[a-d]x]], 0
; CHECK-NEXT: jge short [[PLAIN:L\?0_[0-9]+]]
; CHECK-NEXT: L?0_2:
; CHECK-NEXT: shl [[C]], 1
; CHECK-NEXT: xor [[C]], 4129
; CHECK: [[PLAIN]]:
; CHECK-NEXT: shl [[C]], 1
; CHECK-NOT: mov
; CHECK: jne short L?0_1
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
; CHECK-LABEL: wide:
; CHECK: jne short [[ODD:L\?1_[0-9]+]]
; CHECK: shr [[HI:[a-d]x]], 1
; CHECK-NEXT: rcr [[LO:[a-d]x]], 1
; CHECK-NEXT: jmp short
; CHECK: [[ODD]]:
; CHECK: shr [[HI]], 1
; CHECK-NEXT: rcr [[LO]], 1
; CHECK-NEXT: xor [[LO]], -31968
; CHECK-NEXT: xor [[HI]], -4680
define i32 @wide(i32 %v) {
  %bit = and i32 %v, 1
  %even = icmp eq i32 %bit, 0
  %h = lshr i32 %v, 1
  %x = xor i32 %h, -306674912
  %r = select i1 %even, i32 %h, i32 %x
  ret i32 %r
}

; Arms that are computed anyway stay a conditional move, with no branch of
; their own: the arguments themselves, a shift that is also stored (only the
; XOR after it moves), and a chain longer than duplicating is worth.
; CHECK-LABEL: arms_elsewhere:
; CHECK-NOT: L?2_1:
; CHECK: ret
define i16 @arms_elsewhere(i16 %a, i16 %b) {
  %lt = icmp slt i16 %a, %b
  %m = select i1 %lt, i16 %a, i16 %b
  ret i16 %m
}

; CHECK-LABEL: shared_arm:
; CHECK: shl [[S:[a-d]x]], 1
; CHECK: mov word [{{[a-z]+}}], [[S]]
; CHECK: jge
; CHECK-NOT: shl
; CHECK: xor [[S]], 7
; CHECK-NOT: shl
; CHECK: ret
define i16 @shared_arm(i16 %a, i16* %p) {
  %s = shl i16 %a, 1
  store i16 %s, i16* %p
  %x = xor i16 %s, 7
  %neg = icmp slt i16 %a, 0
  %r = select i1 %neg, i16 %x, i16 %s
  ret i16 %r
}

; CHECK-LABEL: long_arm:
; CHECK-NOT: L?4_1:
; CHECK: xor {{[a-d]x}}, 9
; CHECK: cmp
; CHECK: ret
define i16 @long_arm(i16 %a, i16 %b) {
  %t1 = xor i16 %a, 1
  %t2 = add i16 %t1, 3
  %t3 = xor i16 %t2, 5
  %t4 = add i16 %t3, 7
  %t5 = xor i16 %t4, 9
  %lt = icmp ult i16 %a, %b
  %r = select i1 %lt, i16 %t5, i16 %b
  ret i16 %r
}

; A byte's select stays one: its arms' registers are AX..DX alone.
; CHECK-LABEL: byte_arm:
; CHECK-NOT: L?5_1:
; CHECK: ret
define i8 @byte_arm(i8 %c) {
  %d = add i8 %c, -97
  %lower = icmp ult i8 %d, 6
  %v = add i8 %c, -87
  %r = select i1 %lower, i8 %v, i8 0
  ret i8 %r
}
