; Branch relaxation: a conditional jump reaches -128..+127 bytes; one
; further becomes the inverted short jump over a near JMP. (Every case is
; also assembled, and nasm refuses a short jump out of reach.)
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
@g = global i16 0

; 10 stores of 6 bytes: in reach.
; CHECK-LABEL: near:
; CHECK: je short [[SKIP:L\?[0-9_]+]]
; CHECK-NOT: jmp near
; CHECK: [[SKIP]]:
define void @near(i16 %a) {
  %c = icmp eq i16 %a, 0
  br i1 %c, label %skip, label %body
body:
  store volatile i16 2, i16* @g
  store volatile i16 3, i16* @g
  store volatile i16 4, i16* @g
  store volatile i16 5, i16* @g
  store volatile i16 6, i16* @g
  store volatile i16 7, i16* @g
  store volatile i16 8, i16* @g
  store volatile i16 9, i16* @g
  store volatile i16 10, i16* @g
  store volatile i16 11, i16* @g
  br label %skip
skip:
  ret void
}

; 30 stores: out of reach forwards.
; CHECK-LABEL: far:
; CHECK: jne short $+5
; CHECK-NEXT: jmp near [[SKIP:L\?[0-9_]+]]
; CHECK: [[SKIP]]:
define void @far(i16 %a) {
  %c = icmp eq i16 %a, 0
  br i1 %c, label %skip, label %body
body:
  store volatile i16 2, i16* @g
  store volatile i16 3, i16* @g
  store volatile i16 4, i16* @g
  store volatile i16 5, i16* @g
  store volatile i16 6, i16* @g
  store volatile i16 7, i16* @g
  store volatile i16 8, i16* @g
  store volatile i16 9, i16* @g
  store volatile i16 10, i16* @g
  store volatile i16 11, i16* @g
  store volatile i16 12, i16* @g
  store volatile i16 13, i16* @g
  store volatile i16 14, i16* @g
  store volatile i16 15, i16* @g
  store volatile i16 16, i16* @g
  store volatile i16 17, i16* @g
  store volatile i16 18, i16* @g
  store volatile i16 19, i16* @g
  store volatile i16 20, i16* @g
  store volatile i16 21, i16* @g
  store volatile i16 22, i16* @g
  store volatile i16 23, i16* @g
  store volatile i16 24, i16* @g
  store volatile i16 25, i16* @g
  store volatile i16 26, i16* @g
  store volatile i16 27, i16* @g
  store volatile i16 28, i16* @g
  store volatile i16 29, i16* @g
  store volatile i16 30, i16* @g
  store volatile i16 31, i16* @g
  br label %skip
skip:
  ret void
}

; and backwards, round a long loop body
; CHECK-LABEL: loop:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK: je short $+5
; CHECK-NEXT: jmp near [[TOP]]
define void @loop(i16 %n) {
entry:
  br label %l
l:
  %i = phi i16 [ 0, %entry ], [ %i1, %l ]
  store volatile i16 2, i16* @g
  store volatile i16 3, i16* @g
  store volatile i16 4, i16* @g
  store volatile i16 5, i16* @g
  store volatile i16 6, i16* @g
  store volatile i16 7, i16* @g
  store volatile i16 8, i16* @g
  store volatile i16 9, i16* @g
  store volatile i16 10, i16* @g
  store volatile i16 11, i16* @g
  store volatile i16 12, i16* @g
  store volatile i16 13, i16* @g
  store volatile i16 14, i16* @g
  store volatile i16 15, i16* @g
  store volatile i16 16, i16* @g
  store volatile i16 17, i16* @g
  store volatile i16 18, i16* @g
  store volatile i16 19, i16* @g
  store volatile i16 20, i16* @g
  store volatile i16 21, i16* @g
  store volatile i16 22, i16* @g
  store volatile i16 23, i16* @g
  store volatile i16 24, i16* @g
  store volatile i16 25, i16* @g
  store volatile i16 26, i16* @g
  store volatile i16 27, i16* @g
  store volatile i16 28, i16* @g
  store volatile i16 29, i16* @g
  store volatile i16 30, i16* @g
  store volatile i16 31, i16* @g
  %i1 = add i16 %i, 1
  %c = icmp eq i16 %i1, %n
  br i1 %c, label %x, label %l
x:
  ret void
}

; At the edges of a short jump's reach, with padding whose every instruction
; the printer sizes exactly (a word store of 6 bytes, a byte store of 5): a
; jump 127 bytes forwards or 128 back stays short, one byte further it is
; relaxed. An estimate that errs either way shows here: too large relaxes a
; jump in reach, too small leaves one out of reach that nasm refuses.
@b = global i8 0

; the skipped body: 17 word and 5 byte stores, 127 bytes
; CHECK-LABEL: forward127:
; CHECK: je short [[SKIP:L\?[0-9_]+]]
; CHECK-NOT: jmp near
; CHECK: [[SKIP]]:
define void @forward127(i16 %a) {
  %c = icmp eq i16 %a, 0
  br i1 %c, label %skip, label %body
body:
  store volatile i16 2, i16* @g
  store volatile i16 3, i16* @g
  store volatile i16 4, i16* @g
  store volatile i16 5, i16* @g
  store volatile i16 6, i16* @g
  store volatile i16 7, i16* @g
  store volatile i16 8, i16* @g
  store volatile i16 9, i16* @g
  store volatile i16 10, i16* @g
  store volatile i16 11, i16* @g
  store volatile i16 12, i16* @g
  store volatile i16 13, i16* @g
  store volatile i16 14, i16* @g
  store volatile i16 15, i16* @g
  store volatile i16 16, i16* @g
  store volatile i16 17, i16* @g
  store volatile i16 18, i16* @g
  store volatile i8 1, i8* @b
  store volatile i8 2, i8* @b
  store volatile i8 3, i8* @b
  store volatile i8 4, i8* @b
  store volatile i8 5, i8* @b
  br label %skip
skip:
  ret void
}

; 18 word and 4 byte stores, 128 bytes
; CHECK-LABEL: forward128:
; CHECK: jne short $+5
; CHECK-NEXT: jmp near [[SKIP:L\?[0-9_]+]]
; CHECK: [[SKIP]]:
define void @forward128(i16 %a) {
  %c = icmp eq i16 %a, 0
  br i1 %c, label %skip, label %body
body:
  store volatile i16 2, i16* @g
  store volatile i16 3, i16* @g
  store volatile i16 4, i16* @g
  store volatile i16 5, i16* @g
  store volatile i16 6, i16* @g
  store volatile i16 7, i16* @g
  store volatile i16 8, i16* @g
  store volatile i16 9, i16* @g
  store volatile i16 10, i16* @g
  store volatile i16 11, i16* @g
  store volatile i16 12, i16* @g
  store volatile i16 13, i16* @g
  store volatile i16 14, i16* @g
  store volatile i16 15, i16* @g
  store volatile i16 16, i16* @g
  store volatile i16 17, i16* @g
  store volatile i16 18, i16* @g
  store volatile i16 19, i16* @g
  store volatile i8 1, i8* @b
  store volatile i8 2, i8* @b
  store volatile i8 3, i8* @b
  store volatile i8 4, i8* @b
  br label %skip
skip:
  ret void
}

; the loop: 124 bytes of stores, the 2-byte test of the argument (held in a
; register across the loop) and the 2-byte jump, 128 back from the jump's end
; CHECK-LABEL: backward128:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK: jne short [[TOP]]
; CHECK-NOT: jmp near
define void @backward128(i16 %a) {
entry:
  br label %l
l:
  store volatile i16 2, i16* @g
  store volatile i16 3, i16* @g
  store volatile i16 4, i16* @g
  store volatile i16 5, i16* @g
  store volatile i16 6, i16* @g
  store volatile i16 7, i16* @g
  store volatile i16 8, i16* @g
  store volatile i16 9, i16* @g
  store volatile i16 10, i16* @g
  store volatile i16 11, i16* @g
  store volatile i16 12, i16* @g
  store volatile i16 13, i16* @g
  store volatile i16 14, i16* @g
  store volatile i16 15, i16* @g
  store volatile i16 16, i16* @g
  store volatile i16 17, i16* @g
  store volatile i16 18, i16* @g
  store volatile i16 19, i16* @g
  store volatile i16 20, i16* @g
  store volatile i8 1, i8* @b
  store volatile i8 2, i8* @b
  %c = icmp eq i16 %a, 0
  br i1 %c, label %x, label %l
x:
  ret void
}

; 125 bytes of stores: 129 back
; CHECK-LABEL: backward129:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK: je short $+5
; CHECK-NEXT: jmp near [[TOP]]
define void @backward129(i16 %a) {
entry:
  br label %l
l:
  store volatile i16 2, i16* @g
  store volatile i16 3, i16* @g
  store volatile i16 4, i16* @g
  store volatile i16 5, i16* @g
  store volatile i16 6, i16* @g
  store volatile i16 7, i16* @g
  store volatile i16 8, i16* @g
  store volatile i16 9, i16* @g
  store volatile i16 10, i16* @g
  store volatile i16 11, i16* @g
  store volatile i16 12, i16* @g
  store volatile i16 13, i16* @g
  store volatile i16 14, i16* @g
  store volatile i16 15, i16* @g
  store volatile i16 16, i16* @g
  store volatile i16 17, i16* @g
  store volatile i16 18, i16* @g
  store volatile i16 19, i16* @g
  store volatile i16 20, i16* @g
  store volatile i16 21, i16* @g
  store volatile i8 1, i8* @b
  %c = icmp eq i16 %a, 0
  br i1 %c, label %x, label %l
x:
  ret void
}
