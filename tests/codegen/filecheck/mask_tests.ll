; A compare of a masked value with zero is a TEST of the value: no copy of
; it for an AND when it stays live, and no register for the masked value.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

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
; CHECK: test {{.+}}, 128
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
