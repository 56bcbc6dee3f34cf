; Loops as the blocks are laid out and their phis copied: the exit that the
; IR puts before its loop follows the loop, so the latch is one conditional
; jump back; the copies for an edge that leaves the loop run on that edge
; alone; a value that lives on after the loop shares its register with the
; phi it feeds; a pointer's increment shares the pointer's register; and a
; spilled phi shares its slot with its next value.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK-LABEL: clear:
; CHECK-NOT: jmp
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK: inc [[I:[a-d]x]]
; CHECK-NEXT: cmp [[I]], {{.*}}
; CHECK-NEXT: jne short [[TOP]]
; CHECK-NOT: jmp
; CHECK: ret
define void @clear(i8* %p, i16 %n) {
entry:
  br label %loop
done:
  ret void
loop:
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %a = getelementptr i8, i8* %p, i16 %i
  store i8 0, i8* %a
  %i1 = add i16 %i, 1
  %c = icmp eq i16 %i1, %n
  br i1 %c, label %done, label %loop
}

; The result's -1 is written once, after the loop, and the index is copied
; into the result on the way out where the element is found, running into
; the return: nothing in the loop moves either.
; CHECK-LABEL: find:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK-NOT: mov {{.*}}, -1
; CHECK: je short [[FOUND:L\?[0-9_]+]]
; CHECK-NOT: mov
; CHECK: jb short [[TOP]]
; CHECK-NEXT: {{L\?[0-9_]+}}:
; CHECK-NEXT: mov ax, -1
; CHECK: [[FOUND]]:
; CHECK-NEXT: mov ax, {{[a-d]x|si|di}}
; CHECK-NEXT: {{L\?[0-9_]+}}:
; CHECK-NEXT: pop
define i16 @find(i16* %p, i16 %n) {
entry:
  br label %loop
loop:
  %i = phi i16 [ 0, %entry ], [ %i1, %next ]
  %a = getelementptr i16, i16* %p, i16 %i
  %v = load i16, i16* %a
  %z = icmp eq i16 %v, 0
  br i1 %z, label %found, label %next
next:
  %i1 = add i16 %i, 1
  %c = icmp ult i16 %i1, %n
  br i1 %c, label %loop, label %found
found:
  %r = phi i16 [ %i, %loop ], [ -1, %next ]
  ret i16 %r
}

; The sum lives on after the loop and is the phi's next value: one
; register, no copy in the loop.
; CHECK-LABEL: sum:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK-NEXT: add [[S:[a-d]x]], [[I:[a-d]x]]
; CHECK-NEXT: inc [[I]]
; CHECK-NEXT: cmp [[I]], {{.*}}
; CHECK-NEXT: jb short [[TOP]]
; CHECK: mov ax, [[S]]
define i16 @sum(i16 %n) {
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

; The outer loop's latch comes before the inner loop, which can fall into
; neither its exit nor itself: its conditional jump is the one back, taken
; each time round, and the JMP to the latch runs once per exit.
; CHECK-LABEL: nested:
; CHECK: jmp short [[HEAD:L\?[0-9_]+]]
; CHECK: [[HEAD]]:
; CHECK-NEXT: xor
; CHECK-NEXT: [[INNER:L\?[0-9_]+]]:
; CHECK-NEXT: add
; CHECK-NEXT: inc
; CHECK-NEXT: cmp {{.*}}, 8
; CHECK-NEXT: jne short [[INNER]]
; CHECK-NEXT: jmp short
define i16 @nested(i16 %n) {
entry:
  br label %head
latch:
  %j1 = add i16 %j, 1
  %d = icmp eq i16 %j1, %n
  br i1 %d, label %done, label %head
head:
  %j = phi i16 [ 0, %entry ], [ %j1, %latch ]
  %s = phi i16 [ 0, %entry ], [ %t1, %latch ]
  br label %inner
inner:
  %k = phi i16 [ 0, %head ], [ %k1, %inner ]
  %t = phi i16 [ %s, %head ], [ %t1, %inner ]
  %t1 = add i16 %t, %k
  %k1 = add i16 %k, 1
  %c = icmp eq i16 %k1, 8
  br i1 %c, label %latch, label %inner
done:
  ret i16 %t1
}

; *d++ = *s++: each pointer's increment comes after its last read, so each
; stays in one register with no copy back: between the load and the test
; only the store and the two steps, in whichever order.
; CHECK-LABEL: copy:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK-NEXT: mov [[C:[a-d]l]], byte {{\[}}{{si|di|bx}}{{\]}}
; CHECK-NEXT: {{mov byte \[(si|di|bx)\], [a-d]l|(add|inc) (si|di|bx)}}
; CHECK-NEXT: {{mov byte \[(si|di|bx)\], [a-d]l|(add|inc) (si|di|bx)}}
; CHECK-NEXT: {{mov byte \[(si|di|bx)\], [a-d]l|(add|inc) (si|di|bx)}}
; CHECK-NEXT: test [[C]], [[C]]
; CHECK-NEXT: jne short [[TOP]]
define void @copy(i8* %d, i8* %s) {
entry:
  br label %loop
loop:
  %dp = phi i8* [ %d, %entry ], [ %d1, %loop ]
  %sp = phi i8* [ %s, %entry ], [ %s1, %loop ]
  %s1 = getelementptr i8, i8* %sp, i16 1
  %c = load i8, i8* %sp
  %d1 = getelementptr i8, i8* %dp, i16 1
  store i8 %c, i8* %dp
  %z = icmp eq i8 %c, 0
  br i1 %z, label %done, label %loop
done:
  ret void
}

; Seven sums carried round the loop with the counter, more than the
; registers hold: a spilled sum and the value it takes next time round are
; one value in one slot, added to in place; no slot is stored to with a
; copy, or copied into another at the latch.
; CHECK-LABEL: sums:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK: add word [bp-{{[0-9]+}}], {{[a-d]x|si|di}}
; CHECK-NOT: mov word [bp-{{[0-9]+}}],
; CHECK: {{j[a-z]+}} {{short|near}} [[TOP]]
define i16 @sums(i16 %n, i16* %out) {
entry:
  br label %loop
loop:
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %a0 = phi i16 [ 0, %entry ], [ %b0, %loop ]
  %a1 = phi i16 [ 1, %entry ], [ %b1, %loop ]
  %a2 = phi i16 [ 2, %entry ], [ %b2, %loop ]
  %a3 = phi i16 [ 3, %entry ], [ %b3, %loop ]
  %a4 = phi i16 [ 4, %entry ], [ %b4, %loop ]
  %a5 = phi i16 [ 5, %entry ], [ %b5, %loop ]
  %a6 = phi i16 [ 6, %entry ], [ %b6, %loop ]
  %x0 = xor i16 %i, 1
  %b0 = add i16 %a0, %x0
  %x1 = xor i16 %i, 2
  %b1 = add i16 %a1, %x1
  %x2 = xor i16 %i, 3
  %b2 = add i16 %a2, %x2
  %x3 = xor i16 %i, 4
  %b3 = add i16 %a3, %x3
  %x4 = xor i16 %i, 5
  %b4 = add i16 %a4, %x4
  %x5 = xor i16 %i, 6
  %b5 = add i16 %a5, %x5
  %x6 = xor i16 %i, 7
  %b6 = add i16 %a6, %x6
  %p0 = getelementptr i16, i16* %out, i16 0
  store volatile i16 %b0, i16* %p0
  %p1 = getelementptr i16, i16* %out, i16 1
  store volatile i16 %b1, i16* %p1
  %p2 = getelementptr i16, i16* %out, i16 2
  store volatile i16 %b2, i16* %p2
  %p3 = getelementptr i16, i16* %out, i16 3
  store volatile i16 %b3, i16* %p3
  %p4 = getelementptr i16, i16* %out, i16 4
  store volatile i16 %b4, i16* %p4
  %p5 = getelementptr i16, i16* %out, i16 5
  store volatile i16 %b5, i16* %p5
  %p6 = getelementptr i16, i16* %out, i16 6
  store volatile i16 %b6, i16* %p6
  %i1 = add i16 %i, 1
  %z = icmp eq i16 %i1, %n
  br i1 %z, label %done, label %loop
done:
  ret i16 %i1
}
