; Control flow: a switch becomes a chain of compares, a jump to the next
; block disappears, a phi becomes copies that the allocator mostly
; coalesces, and a swap through phis keeps both values.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK-LABEL: sw:
; CHECK: cmp al, 1
; CHECK-NEXT: je short [[ONE:L\?[0-9_]+]]
; CHECK-NEXT: cmp al, 7
; CHECK-NEXT: je short [[SEVEN:L\?[0-9_]+]]
; CHECK-NEXT: jmp short [[DEFAULT:L\?[0-9_]+]]
; CHECK: [[ONE]]:
; CHECK-NEXT: mov ax, 10
; CHECK: [[SEVEN]]:
; CHECK-NEXT: mov ax, 70
; CHECK: [[DEFAULT]]:
; CHECK-NEXT: xor ax, ax
define i16 @sw(i8 %k) {
  switch i8 %k, label %d [ i8 1, label %one
                           i8 7, label %seven ]
one:
  ret i16 10
seven:
  ret i16 70
d:
  ret i16 0
}

; The loop's back edge is the conditional jump; the exit falls through.
; CHECK-LABEL: loop:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK: cmp {{.*}}
; CHECK-NEXT: jb short [[TOP]]
; CHECK-NOT: jmp
; CHECK: ret
define i16 @loop(i16 %n) {
entry:
  br label %l
l:
  %i = phi i16 [ 0, %entry ], [ %i1, %l ]
  %s = phi i16 [ 0, %entry ], [ %s1, %l ]
  %s1 = add i16 %s, %i
  %i1 = add i16 %i, 1
  %c = icmp ult i16 %i1, %n
  br i1 %c, label %l, label %x
x:
  ret i16 %s1
}

; x and y trade places each time round: the copies go through distinct
; registers, and the compare with zero is the flags DEC left.
; CHECK-LABEL: swap:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK: dec
; CHECK-NOT: test
; CHECK: jne short [[TOP]]
define i16 @swap(i16 %n, i16 %a, i16 %b) {
entry:
  br label %l
l:
  %x = phi i16 [ %a, %entry ], [ %y, %l ]
  %y = phi i16 [ %b, %entry ], [ %x, %l ]
  %i = phi i16 [ %n, %entry ], [ %i1, %l ]
  %i1 = add i16 %i, -1
  %c = icmp eq i16 %i1, 0
  br i1 %c, label %out, label %l
out:
  %r = sub i16 %x, %y
  ret i16 %r
}

; A block that only jumps is jumped over, and the call's block runs into
; the end.
; CHECK-LABEL: thread:
; CHECK: je short [[END:L\?[0-9_]+]]
; CHECK: call $h
; CHECK-NOT: jmp
; CHECK: [[END]]:
; CHECK-NEXT: pop bp
declare void @h()
define void @thread(i16 %a) {
  %c = icmp eq i16 %a, 0
  br i1 %c, label %hop, label %work
work:
  call void @h()
  br label %end
hop:
  br label %end
end:
  ret void
}

; The copy that one way out of a branch owes a phi runs on that way alone,
; in a block of its own running into the phi's block: the other way still
; reads the value, so before the branch the copy would run both ways and
; keep the two apart.
; (%k, read only for the test, is compared in its argument word.)
; CHECK-LABEL: pick:
; CHECK: cmp word [bp+8], 0
; CHECK-NEXT: je short [[EDGE:L\?[0-9_]+]]
; CHECK-NEXT: {{L\?[0-9_]+}}:
; CHECK: mul
; CHECK: [[EDGE]]:
; CHECK-NEXT: mov ax, {{[a-d]x}}
; CHECK-NEXT: {{L\?[0-9_]+}}:
; CHECK-NEXT: pop bp
define i16 @pick(i16 %a, i16 %b, i16 %k) {
entry:
  %c = icmp eq i16 %k, 0
  br i1 %c, label %join, label %side
side:
  %s = add i16 %a, %b
  %t = icmp ult i16 %s, 100
  br i1 %t, label %join, label %far
far:
  %m = mul i16 %s, %a
  ret i16 %m
join:
  %r = phi i16 [ %a, %entry ], [ %s, %side ]
  ret i16 %r
}

; So does a switch's: the copy into the phi of the block that case 0 and
; the default's way both reach runs on case 0's edge, not before the
; compares.
; CHECK-LABEL: swpick:
; CHECK-NOT: mov {{[a-d]x}}, {{[a-d]x}}
; CHECK: je short
define i16 @swpick(i16 %a, i16 %b, i16 %k) {
entry:
  switch i16 %k, label %side [ i16 0, label %join
                               i16 9, label %far ]
side:
  %s = add i16 %a, %b
  %t = icmp ult i16 %s, 100
  br i1 %t, label %join, label %far
far:
  %f = phi i16 [ %s, %side ], [ %b, %entry ]
  %m = mul i16 %f, %a
  ret i16 %m
join:
  %r = phi i16 [ %a, %entry ], [ %s, %side ]
  ret i16 %r
}
