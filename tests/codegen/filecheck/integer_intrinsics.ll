; The integer intrinsics that have no in-line code of their own: rotates and
; funnel shifts of wide values as shifts, bit counts of a word by the
; runtime's routines and of wider values from them, overflow checks as
; compares, and the hints with no code at all.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; A rotate of 32 bits by 16 moves the words, with no shift.
; CHECK-LABEL: rotate16:
; CHECK: {{mov|or}} ax, word [bp+6]
; CHECK: mov dx, word [bp+4]
; CHECK-NOT: sh
; CHECK: ret
define i32 @rotate16(i32 %a) {
  %r = call i32 @llvm.fshl.i32(i32 %a, i32 %a, i32 16)
  ret i32 %r
}

; Two different values by a constant: hi << 3 | lo >> 29.
; CHECK-LABEL: funnel3:
; CHECK: mov cl, 13
; CHECK-NEXT: shr [[H:[a-z]+]], cl
; CHECK: shl [[L:[a-z]+]], 1
; CHECK-NEXT: rcl {{[a-z]+}}, 1
; CHECK: or {{.*}}[[H]]
; CHECK: ret
define i32 @funnel3(i32 %hi, i32 %lo) {
  %r = call i32 @llvm.fshl.i32(i32 %hi, i32 %lo, i32 3)
  ret i32 %r
}

; By a variable count: the low value shifted by one first, so no shift is by
; the whole width.
; CHECK-LABEL: funnelVariable:
; CHECK: and {{.*}}, 31
; CHECK: shr {{.*}}, 1
; CHECK-NEXT: rcr {{.*}}, 1
; CHECK: loop
; CHECK: loop
; CHECK: ret
define i32 @funnelVariable(i32 %hi, i32 %lo, i32 %n) {
  %r = call i32 @llvm.fshl.i32(i32 %hi, i32 %lo, i32 %n)
  ret i32 %r
}

; CHECK-LABEL: popcount16:
; CHECK: call __popcounthi2
define i16 @popcount16(i16 %a) {
  %r = call i16 @llvm.ctpop.i16(i16 %a)
  ret i16 %r
}

; The leading zeros of 32 bits: those of the high word, or 16 more than the
; low word's where the high word is zero.
; CHECK-LABEL: leadingZeros32:
; CHECK: call __clzhi2
; CHECK: call __clzhi2
; CHECK: ret
define i32 @leadingZeros32(i32 %a) {
  %r = call i32 @llvm.ctlz.i32(i32 %a, i1 false)
  ret i32 %r
}

; The byte swap of a word is a rotate by 8.
; CHECK-LABEL: swap16:
; CHECK: mov cl, 8
; CHECK-NEXT: rol ax, cl
define i16 @swap16(i16 %a) {
  %r = call i16 @llvm.bswap.i16(i16 %a)
  ret i16 %r
}

; The overflow of a word product is the high word of its 32 bits, from MUL.
; CHECK-LABEL: checkedProduct:
; CHECK: mul
; CHECK-NOT: call
; CHECK: ret
define i1 @checkedProduct(i16 %a, i16 %b) {
  %p = call { i16, i1 } @llvm.umul.with.overflow.i16(i16 %a, i16 %b)
  %o = extractvalue { i16, i1 } %p, 1
  ret i1 %o
}

; A switch on 64 bits compares all four words.
; CHECK-LABEL: switch64:
; CHECK: xor ax, 1
; CHECK: or ax, {{dx|word \[bp\+6\]}}
; CHECK: xor dx, 1
; CHECK: or ax, dx
; CHECK-NEXT: or ax, word [bp+10]
; CHECK-NEXT: jne
define i16 @switch64(i64 %a) {
  switch i64 %a, label %other [ i64 4294967297, label %hit ]
hit:
  ret i16 1
other:
  ret i16 0
}

; Hints leave no code; an expectation is its value.
; CHECK-LABEL: hints:
; CHECK: mov ax, word [bp+4]
; CHECK-NOT: call
; CHECK: ret
define i16 @hints(i16 %a) {
  call void @llvm.experimental.noalias.scope.decl(metadata !0)
  call void @llvm.sideeffect()
  %c = icmp ne i16 %a, 0
  call void @llvm.assume(i1 %c)
  %e = call i16 @llvm.expect.i16(i16 %a, i16 1)
  ret i16 %e
}

; Signed saturation stops at the bound of the first operand's sign, for
; every width: an i1 holds -1 (true) and 0, so -1 + -1 stops at true and
; 0 - -1 at false; an i128 stops at its own MAX, all words but the top one
; set.
; CHECK-LABEL: saddMin1:
; CHECK-NEXT: mov ax, 1
; CHECK-NEXT: ret
; CHECK-LABEL: ssubMax1:
; CHECK-NEXT: xor ax, ax
; CHECK-NEXT: ret
; CHECK-LABEL: saddMax128:
; CHECK: mov word [bx+6], -1
; CHECK-NEXT: mov word [bx+8], -1
; CHECK-NEXT: mov word [bx+10], -1
; CHECK-NEXT: mov word [bx+12], -1
; CHECK-NEXT: mov word [bx+14], 32767
define i1 @saddMin1() {
  %r = call i1 @llvm.sadd.sat.i1(i1 true, i1 true)
  ret i1 %r
}
define i1 @ssubMax1() {
  %r = call i1 @llvm.ssub.sat.i1(i1 false, i1 true)
  ret i1 %r
}
define void @saddMax128(i128* %p) {
  %r = call i128 @llvm.sadd.sat.i128(i128 170141183460469231731687303715884105727, i128 1)
  store i128 %r, i128* %p
  ret void
}

declare i32 @llvm.fshl.i32(i32, i32, i32)
declare i16 @llvm.ctpop.i16(i16)
declare i32 @llvm.ctlz.i32(i32, i1)
declare i16 @llvm.bswap.i16(i16)
declare { i16, i1 } @llvm.umul.with.overflow.i16(i16, i16)
declare void @llvm.experimental.noalias.scope.decl(metadata)
declare void @llvm.sideeffect()
declare void @llvm.assume(i1)
declare i16 @llvm.expect.i16(i16, i16)
declare i1 @llvm.sadd.sat.i1(i1, i1)
declare i1 @llvm.ssub.sat.i1(i1, i1)
declare i128 @llvm.sadd.sat.i128(i128, i128)

!0 = !{!1}
!1 = distinct !{!1, !2}
!2 = distinct !{!2}
