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

; The AND's result is read again, so it is made, and its flags serve the
; compare (a mask read only by the compare is a TEST instead: mask_tests.ll).
; CHECK-LABEL: andtest:
; CHECK: and ax, 12
; CHECK-NEXT: mov dx, 9
; CHECK-NEXT: jne
define i16 @andtest(i16 %a) {
  %m = and i16 %a, 12
  %c = icmp eq i16 %m, 0
  %r = select i1 %c, i16 5, i16 9
  %s = add i16 %r, %m
  ret i16 %s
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
