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
; CHECK: test al, 6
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
