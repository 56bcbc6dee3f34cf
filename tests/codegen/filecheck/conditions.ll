; Conditions kept in the flags: a branch on ands and ors of compares jumps
; on each compare in turn; a compare read only by branches, selects and
; counters is compared again at each use; a condition added to a counter
; is ADC or SBB when the carry holds it (an unsigned order, a test against
; zero), else a jump over INC; a select of constants one apart steps the
; smaller one.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

declare void @f0()
declare void @f1()

; IsLetter's "not '_' and not a letter": each compare jumps to the side
; it decides, in the order the block computes them (the letter's range
; first, which decides a letter alone), and no condition becomes 0 or 1.
; CHECK-LABEL: letter:
; CHECK: and ax, -33
; CHECK-NEXT: add ax, -91
; CHECK-NEXT: cmp al, -26
; CHECK-NEXT: jae short [[WORD:L\?[0-9_]+]]
; CHECK-NEXT: cmp {{dl|byte \[bp\+4\]}}, 95
; CHECK-NEXT: jne short [[OTHER:L\?[0-9_]+]]
; CHECK-NEXT: [[WORD]]:
; CHECK-NEXT: call $f0
; CHECK: [[OTHER]]:
; CHECK-NEXT: call $f1
define void @letter(i8 %c) {
  %folded = and i8 %c, -33
  %k = add i8 %folded, -91
  %notLetter = icmp ult i8 %k, -26
  %notUnder = icmp ne i8 %c, 95
  %both = and i1 %notUnder, %notLetter
  br i1 %both, label %other, label %word
word:
  call void @f0()
  ret void
other:
  call void @f1()
  ret void
}

; The digits' range is computed only where the chain reaches its compare.
; CHECK-LABEL: name_char:
; CHECK: and [[L:[a-d]x]], -33
; CHECK-NEXT: add [[L]], -91
; CHECK-NEXT: cmp {{[a-d]l}}, -26
; CHECK-NEXT: jae short [[STAY:L\?[0-9_]+]]
; CHECK-NOT: cmp
; CHECK: add {{[a-d]x}}, -58
; CHECK-NEXT: cmp {{[a-d]l}}, -10
define void @name_char(i8 %c) {
  %folded = and i8 %c, -33
  %k = add i8 %folded, -91
  %notLetter = icmp ult i8 %k, -26
  %d = add i8 %c, -58
  %notDigit = icmp ult i8 %d, -10
  %neither = and i1 %notDigit, %notLetter
  br i1 %neither, label %other, label %stay
stay:
  call void @f0()
  ret void
other:
  call void @f1()
  ret void
}

; An or (also in its short-circuit select form) jumps to the true side
; early; the last compare decides the rest.
; CHECK-LABEL: either:
; CHECK: test ax, ax
; CHECK-NEXT: je short [[YES:L\?[0-9_]+]]
; CHECK-NEXT: cmp word [bp+6], ax
; CHECK-NEXT: jl short [[YES]]
; CHECK-NEXT: cmp word [bp+6], 100
; CHECK-NEXT: jbe short [[NO:L\?[0-9_]+]]
; CHECK-NEXT: [[YES]]:
; CHECK-NEXT: call $f0
; CHECK: [[NO]]:
; CHECK-NEXT: call $f1
define void @either(i16 %a, i16 %b) {
  %x = icmp eq i16 %a, 0
  %y = icmp slt i16 %b, %a
  %z = icmp ugt i16 %b, 100
  %xy = select i1 %x, i1 true, i1 %y
  %any = or i1 %xy, %z
  br i1 %any, label %yes, label %no
yes:
  call void @f0()
  ret void
no:
  call void @f1()
  ret void
}

; The or computed first cannot jump early for the and (its jumps go to the
; true side): the and's other part goes first, the or decides the rest.
; CHECK-LABEL: and_of_or:
; CHECK: cmp word [bp+8], 5
; CHECK-NEXT: jge short [[NO:L\?[0-9_]+]]
; CHECK: {{cmp|test}} {{.+}}
; CHECK-NEXT: je short [[YES:L\?[0-9_]+]]
; CHECK: {{cmp|test}} {{.+}}
; CHECK-NEXT: jne short [[NO]]
; CHECK-NEXT: [[YES]]:
; CHECK-NEXT: call $f0
; CHECK: [[NO]]:
; CHECK-NEXT: call $f1
define void @and_of_or(i16 %a, i16 %b, i16 %c) {
  %x = icmp eq i16 %a, 0
  %y = icmp eq i16 %b, 0
  %z = icmp slt i16 %c, 5
  %xy = or i1 %x, %y
  %all = and i1 %xy, %z
  br i1 %all, label %yes, label %no
yes:
  call void @f0()
  ret void
no:
  call void @f1()
  ret void
}

; An and of ors would need a label inside the chain: the parts are values.
; CHECK-LABEL: mixed:
; CHECK: or ax, dx
; CHECK-NEXT: or bx, cx
; CHECK-NEXT: and ax, bx
; CHECK-NEXT: je short
define void @mixed(i16 %a, i16 %b, i16 %c, i16 %d) {
  %x = icmp eq i16 %a, 0
  %y = icmp eq i16 %b, 0
  %z = icmp eq i16 %c, 0
  %w = icmp eq i16 %d, 0
  %xy = or i1 %x, %y
  %zw = or i1 %z, %w
  %all = and i1 %xy, %zw
  br i1 %all, label %yes, label %no
yes:
  call void @f0()
  ret void
no:
  call void @f1()
  ret void
}

; CHECK-LABEL: count_newline:
; CHECK: mov ax, word [bp+6]
; CHECK: cmp {{dl|byte \[bp\+4\]}}, 10
; CHECK-NEXT: jne short [[SKIP:L\?[0-9_s]+]]
; CHECK-NEXT: inc ax
; CHECK-NEXT: [[SKIP]]:
; CHECK-NEXT: pop bp
define i16 @count_newline(i8 %c, i16 %n) {
  %nl = icmp eq i8 %c, 10
  %step = zext i1 %nl to i16
  %n1 = add i16 %n, %step
  ret i16 %n1
}

; a < b leaves CF; a > 5 is a >= 6, CF clear; b == 0 is b < 1, and its
; sign extension subtracts.
; CHECK-LABEL: count_order:
; CHECK: cmp word [bp+4], [[B:dx|word \[bp\+6\]]]
; CHECK-NEXT: adc ax, 0
; CHECK-NEXT: cmp word [bp+4], 6
; CHECK-NEXT: adc ax, -1
; CHECK-NEXT: cmp [[B]], 1
; CHECK-NEXT: sbb ax, 0
; CHECK-NEXT: pop bp
define i16 @count_order(i16 %a, i16 %b, i16 %n) {
  %lt = icmp ult i16 %a, %b
  %gt = icmp ugt i16 %a, 5
  %z = icmp eq i16 %b, 0
  %s1 = zext i1 %lt to i16
  %s2 = zext i1 %gt to i16
  %s3 = sext i1 %z to i16
  %n1 = add i16 %n, %s1
  %n2 = sub i16 %n1, %s2
  %n3 = add i16 %s3, %n2
  ret i16 %n3
}

; The counter and the select each compare again; no 0 or 1 is made.
; CHECK-LABEL: quote:
; CHECK: cmp [[C:dl|byte \[bp\+4\]]], 34
; CHECK-NEXT: jne short [[SKIP:L\?[0-9_s]+]]
; CHECK-NEXT: inc ax
; CHECK-NEXT: [[SKIP]]:
; CHECK-NEXT: cmp [[C]], 34
; CHECK-NEXT: mov [[S:[a-d]x]], 3
; CHECK-NEXT: jne short [[KEEP:L\?[0-9_s]+]]
; CHECK-NEXT: mov [[S]], 0
; CHECK-NEXT: [[KEEP]]:
; CHECK-NOT: inc
; CHECK: ret
define i16 @quote(i8 %c, i16 %n, i16* %p) {
  %q = icmp eq i8 %c, 34
  %step = zext i1 %q to i16
  %n1 = add i16 %n, %step
  %state = select i1 %q, i16 0, i16 3
  store i16 %state, i16* %p
  ret i16 %n1
}

; CHECK-LABEL: one_apart:
; CHECK: mov ax, 5
; CHECK: cmp word [bp+4], {{[a-d]x|word \[bp\+6\]}}
; CHECK-NEXT: adc ax, 0
; CHECK-NEXT: pop bp
define i16 @one_apart(i16 %a, i16 %b) {
  %lt = icmp ult i16 %a, %b
  %s = select i1 %lt, i16 6, i16 5
  ret i16 %s
}

; Constants further apart: on the carry, a mask of it picks the difference;
; on a condition held as 0 or 1, its negation is the mask; no jump either way.
; CHECK-LABEL: masks:
; CHECK: cmp word [bp+4], {{[a-d]x|word \[bp\+6\]}}
; CHECK-NEXT: sbb [[M:[a-d]x]], [[M]]
; CHECK-NEXT: and [[M]], 307
; CHECK-NEXT: add [[M]], -7
; CHECK-NOT: j
; CHECK: neg [[F:[a-d]x]]
; CHECK-NEXT: and [[F]], 40
; CHECK-NEXT: add [[F]], 2
; CHECK-NOT: j
; CHECK: ret
define i16 @masks(i16 %a, i16 %b, i1 %f) {
  %lt = icmp ult i16 %a, %b
  %x = select i1 %lt, i16 300, i16 -7
  %y = select i1 %f, i16 42, i16 2
  %s = add i16 %x, %y
  ret i16 %s
}
