; Integers wider than 64 bits: added, compared, loaded and stored word by
; word; multiplied as the sum of the 64-bit products of their 32-bit pieces;
; shifted as their two halves; an odd width beyond 64 widened to the next
; multiple of 64 and stored in exactly its bytes.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; Eight words, the carry through all of them.
; CHECK-LABEL: $add128:
; CHECK: add
; CHECK-COUNT-7: adc
; CHECK-NOT: adc
; CHECK: ret
define void @add128(i128* %a, i128* %b) {
  %x = load i128, i128* %a
  %y = load i128, i128* %b
  %s = add i128 %x, %y
  store i128 %s, i128* %a
  ret void
}

; Four pieces each: the ten products whose low word lies below bit 128;
; of the four at bit 96 only the low 32 bits are read, a 32-bit product.
; CHECK-LABEL: $mul128:
; CHECK-COUNT-10: call __mul{{di|si}}3
; CHECK-NOT: call
; CHECK: ret
define void @mul128(i128* %a, i128* %b) {
  %x = load i128, i128* %a
  %y = load i128, i128* %b
  %p = mul i128 %x, %y
  store i128 %p, i128* %a
  ret void
}

; The borrow through every word decides a signed compare.
; CHECK-LABEL: $less128:
; CHECK: cmp
; CHECK-COUNT-7: sbb
; CHECK: jge
define i1 @less128(i128* %a, i128* %b) {
  %x = load i128, i128* %a
  %y = load i128, i128* %b
  %c = icmp slt i128 %x, %y
  ret i1 %c
}

; By a whole number of words: moves only; by any other count: the halves'
; 64-bit shifts, each a loop over four words, never one over eight.
; CHECK-LABEL: $byWords:
; CHECK-NOT: rcl
; CHECK: ret
define void @byWords(i128* %a) {
  %x = load i128, i128* %a
  %y = shl i128 %x, 48
  store i128 %y, i128* %a
  ret void
}
; CHECK-LABEL: $byCount:
; CHECK: shl [[W0:[a-z]+|word \[bp-[0-9]+\]]], 1
; CHECK-NEXT: rcl {{.*}}, 1
; CHECK-NEXT: rcl {{.*}}, 1
; CHECK-NEXT: rcl {{.*}}, 1
; CHECK-NEXT: loop
; CHECK: ret
define void @byCount(i128* %a, i16 %n) {
  %x = load i128, i128* %a
  %m = zext i16 %n to i128
  %y = shl i128 %x, %m
  store i128 %y, i128* %a
  ret void
}

; i72: nine bytes, the ninth by a byte store.
; CHECK-LABEL: $odd72:
; CHECK: mov byte [{{[a-z]+}}+8], {{[a-z]l}}
; CHECK: ret
define void @odd72(i72* %a) {
  %x = load i72, i72* %a
  %y = add i72 %x, 1
  store i72 %y, i72* %a
  ret void
}
