; Wide operations done at the width that matters: products of which only
; the low word is read, factors and divisors known to fit a word, and
; compares of narrow values; the general forms still call the helpers.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; Only the low word is read: one 16-bit MUL.
; CHECK-LABEL: low_word_product:
; CHECK: mul
; CHECK-NOT: mul
; CHECK-NOT: call
; CHECK: ret
define i16 @low_word_product(i32 %a, i32 %b) {
  %p = mul i32 %a, %b
  %r = trunc i32 %p to i16
  ret i16 %r
}

; A 64-bit product of which the low 32 bits are read is a 32-bit one.
; CHECK-LABEL: low_long_product:
; CHECK: call __mulsi3
; CHECK-NOT: __muldi3
; CHECK: ret
define i32 @low_long_product(i64 %a, i64 %b) {
  %p = mul i64 %a, %b
  %r = trunc i64 %p to i32
  ret i32 %r
}

; Factors masked to a word: 16 x 16 -> 32 in one MUL.
; CHECK-LABEL: masked_factors:
; CHECK: mul
; CHECK-NOT: mul
; CHECK-NOT: call
; CHECK: ret
define i32 @masked_factors(i32 %a, i32 %b) {
  %x = and i32 %a, 65535
  %y = and i32 %b, 4095
  %p = mul i32 %x, %y
  ret i32 %p
}

; Sign-extended words: one IMUL.
; CHECK-LABEL: signed_words:
; CHECK: imul
; CHECK-NOT: mul
; CHECK-NOT: call
; CHECK: ret
define i32 @signed_words(i32 %a, i8 %b) {
  %s = shl i32 %a, 16
  %x = ashr i32 %s, 16
  %y = sext i8 %b to i32
  %p = mul i32 %x, %y
  ret i32 %p
}

; Any value times a word: two MULs, the second one's low word added to the
; first one's high word.
; CHECK-LABEL: by_word:
; CHECK: mul [[F:[a-z]+]]
; CHECK: mul [[F]]
; CHECK-NEXT: add {{[a-z]+}}, ax
; CHECK-NOT: mul
; CHECK-NOT: call
; CHECK: ret
define i32 @by_word(i32 %a, i16 %b) {
  %y = zext i16 %b to i32
  %p = mul i32 %a, %y
  ret i32 %p
}

; A constant of high word -1 subtracts the low word instead of a third MUL;
; one of another high word multiplies it.
; CHECK-LABEL: by_minus_ten:
; CHECK: mul
; CHECK: mul
; CHECK-NEXT: add {{[a-z]+}}, ax
; CHECK-NEXT: sub
; CHECK-NOT: mul
; CHECK-NOT: call
; CHECK: ret
define i32 @by_minus_ten(i32 %a) {
  %p = mul i32 %a, -10
  ret i32 %p
}
; CHECK-LABEL: by_wide_constant:
; CHECK-COUNT-3: mul
; CHECK-NOT: call
; CHECK: ret
define i32 @by_wide_constant(i32 %a) {
  %p = mul i32 %a, 74565
  ret i32 %p
}

; CHECK-LABEL: general_product:
; CHECK: call __mulsi3
define i32 @general_product(i32 %a, i32 %b) {
  %p = mul i32 %a, %b
  ret i32 %p
}

; A divisor below 65536: the high word divided first, its remainder the
; high word of the second DIV's dividend.
; CHECK-LABEL: divide_by_thousand:
; CHECK: div [[D:[a-z]+]]
; CHECK: div [[D]]
; CHECK-NOT: call
; CHECK: ret
define i32 @divide_by_thousand(i32 %a) {
  %q = udiv i32 %a, 1000
  ret i32 %q
}
; CHECK-LABEL: remainder_by_word:
; CHECK: div
; CHECK: div
; CHECK-NEXT: mov ax, dx
; CHECK-NEXT: xor dx, dx
; CHECK-NOT: call
define i32 @remainder_by_word(i32 %a, i16 %b) {
  %y = zext i16 %b to i32
  %r = urem i32 %a, %y
  ret i32 %r
}
; Both words: one DIV.
; CHECK-LABEL: word_by_word:
; CHECK: div
; CHECK-NOT: div
; CHECK-NOT: call
; CHECK: ret
define i32 @word_by_word(i16 %a, i16 %b) {
  %x = zext i16 %a to i32
  %y = zext i16 %b to i32
  %q = udiv i32 %x, %y
  ret i32 %q
}
; Signed, of operands known not negative: as unsigned.
; CHECK-LABEL: signed_not_negative:
; CHECK: div
; CHECK: div
; CHECK-NOT: call
; CHECK: ret
define i32 @signed_not_negative(i32 %a) {
  %x = lshr i32 %a, 1
  %q = sdiv i32 %x, 10
  ret i32 %q
}
; A signed dividend that may be negative, a wide divisor: the helpers.
; CHECK-LABEL: signed_divide:
; CHECK: call __divsi3
; CHECK-LABEL: wide_divisor:
; CHECK: call __udivsi3
define i32 @signed_divide(i32 %a) {
  %q = sdiv i32 %a, 10
  ret i32 %q
}
define i32 @wide_divisor(i32 %a, i32 %b) {
  %q = udiv i32 %a, %b
  ret i32 %q
}
; A 64-bit division of 32-bit values is a 32-bit one.
; CHECK-LABEL: long_of_words:
; CHECK: call __udivsi3
; CHECK-NOT: __udivdi3
; CHECK: ret
define i64 @long_of_words(i32 %a, i32 %b) {
  %x = zext i32 %a to i64
  %y = zext i32 %b to i64
  %q = udiv i64 %x, %y
  ret i64 %q
}

; (x & 1) == 0 on a 32-bit x tests one word.
; CHECK-LABEL: low_bit_clear:
; CHECK-NOT: {{^	or}}
; CHECK-NOT: word [bp+6]
; CHECK: ret
define i1 @low_bit_clear(i32 %a) {
  %m = and i32 %a, 1
  %c = icmp eq i32 %m, 0
  ret i1 %c
}
; Sign-extended words compare as words with any predicate; zero-extended
; ones with the unsigned one (neither is negative); others on both words.
; CHECK-LABEL: signed_words_compare:
; CHECK: cmp
; CHECK-NOT: cmp
; CHECK: jae
; CHECK: ret
define i1 @signed_words_compare(i16 %a, i16 %b) {
  %x = sext i16 %a to i32
  %y = sext i16 %b to i32
  %c = icmp ult i32 %x, %y
  ret i1 %c
}
; CHECK-LABEL: zero_extended_signed_compare:
; CHECK: cmp
; CHECK-NOT: {{^	(cmp|sbb)}}
; CHECK: jae
; CHECK: ret
define i1 @zero_extended_signed_compare(i32 %a, i16 %b) {
  %x = lshr i32 %a, 16
  %y = zext i16 %b to i32
  %c = icmp slt i32 %x, %y
  ret i1 %c
}
; CHECK-LABEL: wide_compare:
; CHECK: cmp
; CHECK: sbb
; CHECK: ret
define i1 @wide_compare(i32 %a, i16 %b) {
  %x = lshr i32 %a, 15
  %y = zext i16 %b to i32
  %c = icmp slt i32 %x, %y
  ret i1 %c
}

; A clearing loop over a 64-bit counter gives memset an i64 length.
; CHECK-LABEL: clear_long_count:
; CHECK: rep stosw
; CHECK: ret
declare void @llvm.memset.p0i8.i64(i8*, i8, i64, i1)
define void @clear_long_count(i8* %p) {
  call void @llvm.memset.p0i8.i64(i8* align 2 %p, i8 0, i64 28, i1 false)
  ret void
}

; A zero-extended word's high word is the immediate 0: an addition carries
; into the high word by ADC 0, an OR leaves it alone, and no register holds
; the zero.
; CHECK-LABEL: add_word:
; CHECK-NOT: xor
; CHECK: add
; CHECK-NOT: xor
; CHECK: adc {{[a-z]+}}, 0
; CHECK: ret
define i32 @add_word(i32 %a, i16 %b) {
  %y = zext i16 %b to i32
  %s = add i32 %a, %y
  ret i32 %s
}
; CHECK-LABEL: or_word:
; CHECK: {{^	or}}
; CHECK-NOT: {{^	(x?or|mov [a-z]+, 0)}}
; CHECK: ret
define i32 @or_word(i32 %a, i16 %b) {
  %y = zext i16 %b to i32
  %s = or i32 %a, %y
  ret i32 %s
}
; The same with the zero-extended word first: its high word is as well
; known. Under an AND the high word is 0, under an OR the other's own.
; CHECK-LABEL: and_word_first:
; CHECK: {{^	and}}
; CHECK-NOT: {{^	and}}
; CHECK: ret
define i32 @and_word_first(i16 %b, i32 %a) {
  %y = zext i16 %b to i32
  %s = and i32 %y, %a
  ret i32 %s
}
; CHECK-LABEL: or_word_first:
; CHECK: {{^	or}}
; CHECK-NOT: {{^	(x?or|mov [a-z]+, 0)}}
; CHECK: ret
define i32 @or_word_first(i16 %b, i32 %a) {
  %y = zext i16 %b to i32
  %s = or i32 %y, %a
  ret i32 %s
}
