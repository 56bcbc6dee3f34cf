; Loops as the blocks are laid out and their phis copied: the exit that the
; IR puts before its loop follows the loop, so the latch is one conditional
; jump back; the copies for an edge that leaves the loop run on that edge
; alone; a value that lives on after the loop shares its register with the
; phi it feeds; and a pointer's increment shares the pointer's register.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK-LABEL: clear:
; CHECK-NOT: jmp
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK: inc [[I:[a-d]x]]
; CHECK-NEXT: cmp [[I]], word [bp+6]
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

; The result's -1 is written once, after the loop, and the index is the
; result where the element is found: nothing in the loop moves either.
; CHECK-LABEL: find:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK-NOT: mov {{.*}}, -1
; CHECK: je short [[FOUND:L\?[0-9_]+]]
; CHECK-NOT: mov
; CHECK: jb short [[TOP]]
; CHECK-NEXT: {{L\?[0-9_]+}}:
; CHECK-NEXT: mov ax, -1
; CHECK-NEXT: [[FOUND]]:
; CHECK-NOT: mov
; CHECK: ret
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
; CHECK-NEXT: cmp [[I]], word [bp+4]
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
; stays in one register with no copy back.
; CHECK-LABEL: copy:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK-NEXT: mov [[C:[a-d]l]], byte {{\[}}[[S:si|di|bx]]{{\]}}
; CHECK-NEXT: {{add|inc}} [[S]]
; CHECK-NEXT: mov byte {{\[}}[[D:si|di|bx]]{{\]}}, [[C]]
; CHECK-NEXT: {{add|inc}} [[D]]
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
