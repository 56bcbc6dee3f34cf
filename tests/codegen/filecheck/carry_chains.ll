; A word of a sum or difference that nothing reads still goes when its carry
; or borrow does not: the ADC or SBB of the next word reads it, so the ADD
; or SUB (and each ADC or SBB of the chain before the word that is used)
; stays, though its result is dead.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK-LABEL: carryhigh:
; CHECK: add ax, word [bp+8]
; CHECK-NEXT: mov ax, word [bp+6]
; CHECK-NEXT: adc ax, word [bp+10]
define i16 @carryhigh(i32 %a, i32 %b) {
  %s = add i32 %a, %b
  %h = lshr i32 %s, 16
  %r = trunc i32 %h to i16
  ret i16 %r
}

; CHECK-LABEL: borrowhigh:
; CHECK: sub ax, word [bp+8]
; CHECK-NEXT: mov ax, word [bp+6]
; CHECK-NEXT: sbb ax, word [bp+10]
define i16 @borrowhigh(i32 %a, i32 %b) {
  %s = sub i32 %a, %b
  %h = lshr i32 %s, 16
  %r = trunc i32 %h to i16
  ret i16 %r
}

; three dead words in a row, each carrying into the next
; CHECK-LABEL: carrytop64:
; CHECK: add ax, word [bp+12]
; CHECK-NEXT: mov ax, word [bp+6]
; CHECK-NEXT: adc ax, word [bp+14]
; CHECK-NEXT: mov ax, word [bp+8]
; CHECK-NEXT: adc ax, word [bp+16]
; CHECK-NEXT: mov ax, word [bp+10]
; CHECK-NEXT: adc ax, word [bp+18]
define i16 @carrytop64(i64 %a, i64 %b) {
  %s = add i64 %a, %b
  %h = lshr i64 %s, 48
  %r = trunc i64 %h to i16
  ret i16 %r
}

; CHECK-LABEL: borrowtop64:
; CHECK: sub ax, word [bp+12]
; CHECK-NEXT: mov ax, word [bp+6]
; CHECK-NEXT: sbb ax, word [bp+14]
; CHECK-NEXT: mov ax, word [bp+8]
; CHECK-NEXT: sbb ax, word [bp+16]
; CHECK-NEXT: mov ax, word [bp+10]
; CHECK-NEXT: sbb ax, word [bp+18]
define i16 @borrowtop64(i64 %a, i64 %b) {
  %s = sub i64 %a, %b
  %h = lshr i64 %s, 48
  %r = trunc i64 %h to i16
  ret i16 %r
}
