; Wide values: a 32-bit switch tests (lo ^ k) | (hi ^ k) per case, a 64-bit
; order compare runs the borrow through four words, abs uses the sign word
; from CWD, extensions chain CBW and CWD.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK-LABEL: sw32:
; CHECK: mov ax, word [bp+4]
; CHECK: xor [[HI:[a-d]x]], 1
; CHECK-NEXT: or {{[a-d]x}}, [[HI]]
; CHECK-NEXT: je short
; CHECK-NEXT: xor ax, 5
; CHECK-NEXT: or ax, {{[a-d]x|word \[bp\+6\]}}
; CHECK-NEXT: je short
define i16 @sw32(i32 %k) {
  switch i32 %k, label %d [ i32 65536, label %big
                            i32 5, label %five ]
big:
  ret i16 1
five:
  ret i16 2
d:
  ret i16 0
}

; CHECK-LABEL: lt64:
; CHECK: cmp word [bp+4], ax
; CHECK-NEXT: mov ax, word [bp+6]
; CHECK-NEXT: sbb ax, word [bp+14]
; CHECK-NEXT: mov ax, word [bp+8]
; CHECK-NEXT: sbb ax, word [bp+16]
; CHECK-NEXT: mov ax, word [bp+10]
; CHECK-NEXT: sbb ax, word [bp+18]
; CHECK-NEXT: mov ax, 0
; CHECK-NEXT: jge
define i1 @lt64(i64 %a, i64 %b) {
  %c = icmp slt i64 %a, %b
  ret i1 %c
}

; CHECK-LABEL: absolute:
; CHECK: cwd
; CHECK-NEXT: xor ax, dx
; CHECK-NEXT: sub ax, dx
define i16 @absolute(i16 %a) {
  %f = freeze i16 %a
  %r = call i16 @llvm.abs.i16(i16 %f, i1 false)
  ret i16 %r
}
declare i16 @llvm.abs.i16(i16, i1)

; CHECK-LABEL: widen:
; CHECK: and bx, 1
; CHECK: cbw
; CHECK-NEXT: cwd
; CHECK: sub ax, bx
; CHECK-NEXT: sbb dx,
define i32 @widen(i8 %a, i1 %b) {
  %x = sext i8 %a to i32
  %y = zext i1 %b to i32
  %z = sub i32 %x, %y
  ret i32 %z
}
