; Compares: fused into the branch or select that uses them, otherwise a
; 0/1 word. 32-bit order compares run CMP/SBB and look at the borrow or
; the sign and overflow; equality ORs the XORed words.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
declare void @f()
declare void @g()

; CHECK-LABEL: branch16:
; CHECK: mov ax, word [bp+6]
; CHECK-NEXT: cmp word [bp+4], ax
; CHECK-NEXT: jge short [[ELSE:L\?[0-9_]+]]
; CHECK: call $f
; CHECK: [[ELSE]]:
; CHECK-NEXT: call $g
define void @branch16(i16 %a, i16 %b) {
  %c = icmp slt i16 %a, %b
  br i1 %c, label %t, label %e
t:
  call void @f()
  ret void
e:
  call void @g()
  ret void
}

; A byte compares where it is (an argument read once, in its slot); MOV
; keeps the flags for the jump.
; CHECK-LABEL: set8:
; CHECK: cmp byte [bp+4], 9
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jbe short [[SKIP:L\?[0-9_s]+]]
; CHECK-NEXT: inc ax
; CHECK-NEXT: [[SKIP]]:
define i1 @set8(i8 %a) {
  %c = icmp ugt i8 %a, 9
  ret i1 %c
}

; CHECK-LABEL: lt32:
; CHECK: mov ax, word [bp+8]
; CHECK-NEXT: cmp word [bp+4], ax
; CHECK-NEXT: mov ax, word [bp+6]
; CHECK-NEXT: sbb ax, word [bp+10]
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jge
define i1 @lt32(i32 %a, i32 %b) {
  %c = icmp slt i32 %a, %b
  ret i1 %c
}

; a > b is computed as b < a
; CHECK-LABEL: gt32u:
; CHECK: mov ax, word [bp+4]
; CHECK-NEXT: cmp word [bp+8], ax
; CHECK-NEXT: mov ax, word [bp+10]
; CHECK-NEXT: sbb ax, word [bp+6]
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jae
define i1 @gt32u(i32 %a, i32 %b) {
  %c = icmp ugt i32 %a, %b
  ret i1 %c
}

; CHECK-LABEL: eq32:
; CHECK: xor dx, 1
; CHECK-NEXT: or ax, dx
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jne
define i1 @eq32(i32 %a) {
  %c = icmp eq i32 %a, 65536
  ret i1 %c
}

; An i1 from outside has only its low byte defined.
; CHECK-LABEL: sel32:
; CHECK: mov ax, word [bp+4]
; CHECK-NEXT: and ax, 1
; CHECK-NEXT: mov ax, word [bp+10]
; CHECK-NEXT: mov dx, word [bp+12]
; CHECK-NEXT: je short [[KEEP:L\?[0-9_s]+]]
; CHECK-NEXT: mov ax, word [bp+6]
; CHECK-NEXT: mov dx, word [bp+8]
; CHECK-NEXT: [[KEEP]]:
define i32 @sel32(i1 %c, i32 %x, i32 %y) {
  %s = select i1 %c, i32 %x, i32 %y
  ret i32 %s
}

; CHECK-LABEL: sel:
; CHECK: cmp word [bp+4], ax
; CHECK-NEXT: mov ax, word [bp+10]
; CHECK-NEXT: jae short [[KEEP:L\?[0-9_s]+]]
; CHECK-NEXT: mov ax, word [bp+8]
; CHECK-NEXT: [[KEEP]]:
define i16 @sel(i16 %a, i16 %b, i16 %x, i16 %y) {
  %c = icmp ult i16 %a, %b
  %s = select i1 %c, i16 %x, i16 %y
  ret i16 %s
}

; b is read once into a register, for the compare and the copy.
; CHECK-LABEL: max:
; CHECK: mov [[B:[a-d]x]], word [bp+6]
; CHECK-NEXT: cmp ax, [[B]]
; CHECK-NEXT: jge short [[KEEP:L\?[0-9_s]+]]
; CHECK-NEXT: mov ax, [[B]]
define i16 @max(i16 %a, i16 %b) {
  %m = call i16 @llvm.smax.i16(i16 %a, i16 %b)
  ret i16 %m
}
declare i16 @llvm.smax.i16(i16, i16)

; The other minimum and maximum: b replaces a when the compare says so, signed
; or unsigned as the intrinsic is (a byte one compares bytes).
; CHECK-LABEL: min:
; CHECK: cmp ax, [[B:[a-d]x]]
; CHECK-NEXT: jle short
; CHECK-NEXT: mov ax, [[B]]
; CHECK-LABEL: umaximum:
; CHECK: cmp ax, [[B:[a-d]x]]
; CHECK-NEXT: jae short
; CHECK-NEXT: mov ax, [[B]]
; CHECK-LABEL: uminimum:
; CHECK: cmp al, [[B:[a-d]l]]
; CHECK-NEXT: jbe short
define i16 @min(i16 %a, i16 %b) {
  %m = call i16 @llvm.smin.i16(i16 %a, i16 %b)
  ret i16 %m
}
define i16 @umaximum(i16 %a, i16 %b) {
  %m = call i16 @llvm.umax.i16(i16 %a, i16 %b)
  ret i16 %m
}
define i8 @uminimum(i8 %a, i8 %b) {
  %m = call i8 @llvm.umin.i8(i8 %a, i8 %b)
  ret i8 %m
}
declare i16 @llvm.smin.i16(i16, i16)
declare i16 @llvm.umax.i16(i16, i16)
declare i8 @llvm.umin.i8(i8, i8)

; An i1 holds 0 or 1, but read signed its 1 is -1: the signed order of i1
; is the unsigned one reversed (true < false).
; CHECK-LABEL: slt1:
; CHECK: cmp al, dl
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jbe short
; CHECK-LABEL: sge1:
; CHECK: cmp al, 0
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: ja short
; CHECK-LABEL: sgtsel1:
; CHECK: cmp al, dl
; CHECK-NEXT: mov ax, word [bp+10]
; CHECK-NEXT: jae short
define i1 @slt1(i1 %a, i1 %b) {
  %c = icmp slt i1 %a, %b
  ret i1 %c
}
define i1 @sge1(i1 %a) {
  %c = icmp sge i1 %a, false
  ret i1 %c
}
define i16 @sgtsel1(i1 %a, i1 %b, i16 %x, i16 %y) {
  %c = icmp sgt i1 %a, %b
  %s = select i1 %c, i16 %x, i16 %y
  ret i16 %s
}
