; `(x & mask) == 0` for a branch or select is a TEST of the word of x the
; mask has its bits in, with no AND made.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

declare void @f()

; A bit of the high word tests the high word alone.
; CHECK-LABEL: high_bit:
; CHECK-NOT: and
; CHECK: test word [bp+6], 1
; CHECK-NEXT: je short
define void @high_bit(i32 %x) {
  %m = and i32 %x, 65536
  %c = icmp ne i32 %m, 0
  br i1 %c, label %yes, label %no
yes:
  call void @f()
  br label %no
no:
  ret void
}

; CHECK-LABEL: byte_bits:
; CHECK-NOT: and
; CHECK: test {{al|byte \[bp\+4\]}}, 6
; CHECK-NEXT: jne short
define void @byte_bits(i8 %x) {
  %m = and i8 %x, 6
  %c = icmp eq i8 %m, 0
  br i1 %c, label %yes, label %no
yes:
  call void @f()
  br label %no
no:
  ret void
}

; The AND and compare narrowed to a byte (a TRUNC between) test the same.
; CHECK-LABEL: narrowed:
; CHECK-NOT: and
; CHECK: test word [bp+4], 1
; CHECK-NEXT: jne short
define void @narrowed(i32 %x) {
  %m = and i32 %x, 1
  %c = icmp eq i32 %m, 0
  br i1 %c, label %yes, label %no
yes:
  call void @f()
  br label %no
no:
  ret void
}

; A mask over both words needs them both: ANDs and an OR.
; CHECK-LABEL: two_words:
; CHECK: and
; CHECK: and
; CHECK: or
define void @two_words(i32 %x) {
  %m = and i32 %x, 65537
  %c = icmp eq i32 %m, 0
  br i1 %c, label %yes, label %no
yes:
  call void @f()
  br label %no
no:
  ret void
}

; x shifted after the mask: the AND's bit is taken first, so that the shift
; can change x in place (in a loop, no copy of x is kept for the test).
; CHECK-LABEL: crc_step:
; CHECK: and [[B:[a-d]x]], 1
; CHECK: rcr
; CHECK: test [[B]], [[B]]
define i32 @crc_step(i32 %x) {
  %m = and i32 %x, 1
  %c = icmp eq i32 %m, 0
  %s = lshr i32 %x, 1
  %t = xor i32 %s, -306674912
  %r = select i1 %c, i32 %s, i32 %t
  ret i32 %r
}

; A mask within the low byte tests the byte (shorter), the word staying.
; CHECK-LABEL: low_bit:
; CHECK-NOT: and
; CHECK: test al, 1
; CHECK-NEXT: je
define i16 @low_bit(i16 %x) {
entry:
  %bit = and i16 %x, 1
  %odd = icmp ne i16 %bit, 0
  br i1 %odd, label %yes, label %no
yes:
  %d = shl i16 %x, 1
  ret i16 %d
no:
  ret i16 %x
}

; The narrowed form of a wide value's test, through its truncation: the
; low word alone.
; CHECK-LABEL: wide_bit:
; CHECK-NOT: and
; CHECK: test {{[a-d]l}}, 4
; CHECK-NEXT: jne
define i32 @wide_bit(i32 %v) {
entry:
  %m = and i32 %v, 4
  %t = trunc i32 %m to i16
  %z = icmp eq i16 %t, 0
  br i1 %z, label %yes, label %no
yes:
  %h = lshr i32 %v, 1
  ret i32 %h
no:
  ret i32 %v
}

; A byte's mask is what the byte holds of it.
; CHECK-LABEL: byte_bit:
; CHECK-NOT: and
; CHECK: test {{.+}}, {{-?128}}
define i8 @byte_bit(i8 %c) {
entry:
  %m = and i8 %c, -128
  %z = icmp eq i8 %m, 0
  br i1 %z, label %yes, label %no
yes:
  ret i8 1
no:
  ret i8 %c
}

; The masked value read elsewhere, or a mask reaching into the high word,
; keeps its AND.
; CHECK-LABEL: mask_kept:
; CHECK: and [[M:[a-z]+]], 6
; CHECK: mov word [{{[a-z]+}}], [[M]]
define void @mask_kept(i16 %x, i16* %p) {
entry:
  %m = and i16 %x, 6
  store i16 %m, i16* %p
  %z = icmp eq i16 %m, 0
  br i1 %z, label %yes, label %no
yes:
  store i16 %x, i16* %p
  ret void
no:
  ret void
}

; CHECK-LABEL: high_mask:
; CHECK: and {{[a-z]+}}, 1
; CHECK: or
define i1 @high_mask(i32 %v) {
entry:
  %m = and i32 %v, 65537
  %z = icmp eq i32 %m, 0
  br i1 %z, label %yes, label %no
yes:
  ret i1 1
no:
  ret i1 0
}
