; Switches: a dense one jumps through a table of near addresses in the code
; segment (read through CS, which holds the code in every memory layout),
; after a bound check that the known values can make needless; a sparse one,
; or one of too few cases, is a chain of compares, split at its middle case
; when it is long.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

declare void @f0()
declare void @f1()
declare void @f2()
declare void @f3()

; From a low bound the index is the difference; case 13 and the case whose
; block only jumps on go to the default's block.
; CHECK-LABEL: from_low:
; CHECK: mov bx, word [bp+4]
; CHECK-NEXT: sub bx, 10
; CHECK-NEXT: cmp bx, 4
; CHECK-NEXT: ja short [[D:L\?[0-9_]+]]
; CHECK-NEXT: shl bx, 1
; CHECK-NEXT: jmp word [cs:bx+[[T:L\?[0-9_s]+]]]
; CHECK-NEXT: [[T]]:
; CHECK-NEXT: dw [[A:L\?[0-9_]+]]
; CHECK-NEXT: dw [[B:L\?[0-9_]+]]
; CHECK-NEXT: dw [[C:L\?[0-9_]+]]
; CHECK-NEXT: dw [[D]]
; CHECK-NEXT: dw [[D]]
; CHECK-NEXT: [[A]]:
; CHECK-NEXT: call $f0
; CHECK: [[B]]:
; CHECK-NEXT: call $f1
; CHECK: [[C]]:
; CHECK-NEXT: call $f2
; CHECK: [[D]]:
; CHECK-NEXT: call $f3
define void @from_low(i16 %k) {
  switch i16 %k, label %d [ i16 10, label %a
                            i16 11, label %b
                            i16 12, label %c
                            i16 14, label %e ]
a:
  call void @f0()
  ret void
b:
  call void @f1()
  ret void
c:
  call void @f2()
  ret void
e:
  br label %d
d:
  call void @f3()
  ret void
}

; A byte's high half is cleared for the index; a table from a low bound of
; 1 starts at 0 instead, its first entry the default.
; CHECK-LABEL: byte:
; CHECK: mov bx, word [bp+4]
; CHECK-NEXT: mov bh, 0
; CHECK-NEXT: cmp bx, 4
; CHECK-NEXT: ja short [[D:L\?[0-9_]+]]
; CHECK-NEXT: shl bx, 1
; CHECK-NEXT: jmp word [cs:bx+[[T:L\?[0-9_s]+]]]
; CHECK-NEXT: [[T]]:
; CHECK-NEXT: dw [[D]]
; CHECK-NEXT: dw [[A:L\?[0-9_]+]]
; CHECK-NEXT: dw {{L\?[0-9_]+}}
; CHECK-NEXT: dw {{L\?[0-9_]+}}
; CHECK-NEXT: dw [[A]]
define void @byte(i8 %k) {
  switch i8 %k, label %d [ i8 1, label %a
                           i8 2, label %b
                           i8 3, label %c
                           i8 4, label %a ]
a:
  call void @f0()
  ret void
b:
  call void @f1()
  ret void
c:
  call void @f2()
  ret void
d:
  ret void
}

; A state that only ever holds the constants 0 to 4 needs no bound check.
; CHECK-LABEL: states:
; CHECK: shl [[I:si|di|bx]], 1
; CHECK-NEXT: jmp word [cs:[[I]]+[[T:L\?[0-9_s]+]]]
; CHECK-NEXT: [[T]]:
; CHECK-COUNT-5: dw L?
; CHECK-NOT: dw
; CHECK: ret
define i16 @states(i8* %p) {
entry:
  br label %loop
loop:
  %s = phi i16 [ 0, %entry ], [ %next, %latch ]
  %q = phi i8* [ %p, %entry ], [ %q1, %latch ]
  %n = phi i16 [ 0, %entry ], [ %n1, %latch ]
  %q1 = getelementptr i8, i8* %q, i16 1
  %ch = load i8, i8* %q
  switch i16 %s, label %s0 [ i16 1, label %s1
                             i16 2, label %s2
                             i16 3, label %s3
                             i16 4, label %s4 ]
s0:
  br label %latch
s1:
  br label %latch
s2:
  %n2 = add i16 %n, 1
  br label %latch
s3:
  br label %latch
s4:
  br label %latch
latch:
  %next = phi i16 [ 1, %s0 ], [ 2, %s1 ], [ 3, %s2 ], [ 4, %s3 ], [ 0, %s4 ]
  %n1 = phi i16 [ %n, %s0 ], [ %n, %s1 ], [ %n2, %s2 ], [ %n, %s3 ], [ %n, %s4 ]
  %z = icmp eq i8 %ch, 0
  br i1 %z, label %out, label %loop
out:
  ret i16 %n1
}

; CHECK-LABEL: sparse:
; CHECK-NOT: jmp word
; CHECK: cmp ax, 1
; CHECK-NEXT: je short
; CHECK-NEXT: cmp ax, 100
; CHECK: ret
define void @sparse(i16 %k) {
  switch i16 %k, label %d [ i16 1, label %a
                            i16 100, label %b
                            i16 1000, label %c
                            i16 -5, label %a ]
a:
  call void @f0()
  ret void
b:
  call void @f1()
  ret void
c:
  call void @f2()
  ret void
d:
  ret void
}

; Three cases: the chain's compares cost less than the table's dispatch.
; CHECK-LABEL: few:
; CHECK-NOT: jmp word
; CHECK: cmp ax, 1
; CHECK-NEXT: je short
; CHECK: ret
define void @few(i16 %k) {
  switch i16 %k, label %d [ i16 1, label %a
                            i16 2, label %b
                            i16 3, label %c ]
a:
  call void @f0()
  ret void
b:
  call void @f1()
  ret void
c:
  call void @f2()
  ret void
d:
  ret void
}

; Seven sparse cases: the middle one (300, unsigned order) splits them, the
; greater half in a block of its own; each half of at most four is a chain.
; CHECK-LABEL: search:
; CHECK: cmp ax, 300
; CHECK-NEXT: je short [[C300:L\?[0-9_]+]]
; CHECK-NEXT: ja short [[GREATER:L\?[0-9_]+]]
; CHECK-NEXT: cmp ax, 3
; CHECK-NEXT: je short
; CHECK-NEXT: cmp ax, 20
; CHECK-NEXT: je short
; CHECK-NEXT: cmp ax, 100
; CHECK-NEXT: je short
; CHECK-NEXT: jmp short [[DEFAULT:L\?[0-9_]+]]
; CHECK-NEXT: [[GREATER]]:
; CHECK-NEXT: cmp ax, 4000
; CHECK-NEXT: je short
; CHECK-NEXT: cmp ax, 9000
; CHECK-NEXT: je short
; CHECK-NEXT: cmp ax, -2
; CHECK-NEXT: je short
; CHECK-NEXT: [[DEFAULT]]:
; CHECK-NEXT: mov ax, dx
define i16 @search(i16 %k, i16 %v) {
  switch i16 %k, label %d [ i16 3, label %a
                            i16 -2, label %b
                            i16 20, label %c
                            i16 9000, label %e
                            i16 300, label %f
                            i16 100, label %g
                            i16 4000, label %h ]
a:
  %ra = add i16 %v, 1
  ret i16 %ra
b:
  %rb = mul i16 %v, 3
  ret i16 %rb
c:
  %rc = xor i16 %v, 7
  ret i16 %rc
e:
  %re = sub i16 %v, 9
  ret i16 %re
f:
  %rf = shl i16 %v, 1
  ret i16 %rf
g:
  %rg = and i16 %v, 99
  ret i16 %rg
h:
  %rh = or i16 %v, 64
  ret i16 %rh
d:
  ret i16 %v
}

; Cases on both sides of 0: the signed span (-2 to 2) is the table's, the
; index the difference from its low end.
; CHECK-LABEL: around_zero:
; CHECK: sub [[I:bx|si|di]], -2
; CHECK-NEXT: cmp [[I]], 4
; CHECK-NEXT: ja short
; CHECK-NEXT: shl [[I]], 1
; CHECK-NEXT: jmp word [cs:[[I]]+[[T:L\?[0-9_s]+]]]
; CHECK-NEXT: [[T]]:
; CHECK-NEXT: dw [[A:L\?[0-9_]+]]
; CHECK-NEXT: dw [[B:L\?[0-9_]+]]
; CHECK-NEXT: dw [[D:L\?[0-9_]+]]
; CHECK-NEXT: dw [[B]]
; CHECK-NEXT: dw [[A]]
define void @around_zero(i16 %k) {
  switch i16 %k, label %d [ i16 -2, label %a
                            i16 -1, label %b
                            i16 1, label %b
                            i16 2, label %a ]
a:
  call void @f0()
  ret void
b:
  call void @f1()
  ret void
d:
  call void @f2()
  ret void
}
