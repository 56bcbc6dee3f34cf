; Clean-ups around the allocator: dead computations go, a constant a
; register already holds is not loaded again, a TEST that repeats the flags
; of the instruction before goes, zeroing is XOR where the flags are free,
; a copy read once is read from its source, and adding one is INC.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
declare void @two(i16, i16)
declare i16 @get()

; CHECK-LABEL: constants:
; CHECK-NEXT: xor ax, ax
; CHECK-NEXT: push ax
; CHECK-NEXT: push ax
; CHECK-NEXT: call $two
define void @constants() {
  call void @two(i16 0, i16 0)
  ret void
}

; (the masked value read again, so that the AND is not a TEST of %a)
; CHECK-LABEL: andtest:
; CHECK: and ax, 12
; CHECK-NEXT: jne
define i16 @andtest(i16 %a) {
  %m = and i16 %a, 12
  %c = icmp eq i16 %m, 0
  %r = select i1 %c, i16 5, i16 %m
  ret i16 %r
}

; CHECK-LABEL: dead:
; CHECK-NOT: mul
; CHECK: add ax, 3
define i16 @dead(i16 %a, i16 %b) {
  %x = mul i16 %a, %b
  %y = add i16 %a, 3
  ret i16 %y
}

; CHECK-LABEL: copies:
; CHECK: call $get
; CHECK-NEXT: mov si, ax
; CHECK-NEXT: call $get
; CHECK-NEXT: add ax, si
; CHECK-NEXT: add ax, si
define i16 @copies() {
  %v = call i16 @get()
  %w = call i16 @get()
  %s = add i16 %v, %w
  %t = add i16 %s, %v
  ret i16 %t
}

; A flag-reading instruction keeps its MOV 0 (MOV leaves the flags).
; CHECK-LABEL: keepsflags:
; CHECK: cmp
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jne
define i16 @keepsflags(i16 %a, i16 %b) {
  %c = icmp eq i16 %a, %b
  %z = zext i1 %c to i16
  ret i16 %z
}

; Adding or subtracting one is INC or DEC, except where the carry is read
; (the low word of a wider sum).
; CHECK-LABEL: ones:
; CHECK: inc {{[a-d]x}}
; CHECK: dec {{[a-d]x}}
; CHECK: dec {{[a-d]x}}
; CHECK: add {{[a-d]x}}, 1
; CHECK-NEXT: mov
; CHECK-NEXT: adc
define i32 @ones(i16 %a, i8 %b, i16* %p, i32 %w) {
  %a1 = add i16 %a, 1
  %b1 = sub i8 %b, 1
  %x = load i16, i16* %p
  %x1 = add i16 %x, -1
  store i16 %x1, i16* %p
  %bw = zext i8 %b1 to i16
  %s = add i16 %a1, %bw
  %w1 = add i32 %w, 1
  %sw = zext i16 %s to i32
  %r = xor i32 %w1, %sw
  ret i32 %r
}

; A sign word nobody reads goes: CWD writes DX, which counts only when read.
; CHECK-LABEL: unreadsign:
; CHECK-NOT: cwd
; CHECK: ret
define i16 @unreadsign(i16 %a, i16 %b) {
  %n = sub i16 0, %a
  %s = sext i16 %n to i32
  %l = trunc i32 %s to i16
  %r = add i16 %l, %b
  ret i16 %r
}

; The sign word a division reads stays.
; CHECK-LABEL: readsign:
; CHECK: cwd
; CHECK: idiv
define i16 @readsign(i16 %a, i16 %b) {
  %q = sdiv i16 %a, %b
  ret i16 %q
}

; A word read only to be tested is compared in memory; one read again is
; loaded and tested.
; CHECK-LABEL: test_in_memory:
; CHECK-NOT: mov {{[a-d]x}}, word [bx]
; CHECK: cmp word [bx], 0
; CHECK-NEXT: jne
define i16 @test_in_memory(i16* %p) {
entry:
  %v = load i16, i16* %p
  %z = icmp eq i16 %v, 0
  br i1 %z, label %yes, label %no
yes:
  ret i16 1
no:
  ret i16 7
}

; CHECK-LABEL: tested_and_kept:
; CHECK: mov [[V:[a-d]x]], word [bx]
; CHECK-NEXT: test [[V]], [[V]]
define i16 @tested_and_kept(i16* %p) {
entry:
  %v = load i16, i16* %p
  %z = icmp eq i16 %v, 0
  br i1 %z, label %yes, label %no
yes:
  ret i16 1
no:
  ret i16 %v
}

; A reload read once is folded into that one use's operand, a word's low
; byte for a byte use; a byte load leaves its register's high byte, so it
; serves no word use.
; CHECK-LABEL: reload_once:
; CHECK: sub ax, word [bx]
; CHECK-LABEL: byte_of_word:
; CHECK: cmp al, byte [bp+6]
define i16 @reload_once(i16* %p, i16 %x) {
  %v = load i16, i16* %p
  %s = sub i16 %x, %v
  ret i16 %s
}
define i8 @byte_of_word(i8 %a, i8 %b) {
  %c = icmp ult i8 %a, %b
  %m = select i1 %c, i8 %a, i8 7
  ret i8 %m
}
