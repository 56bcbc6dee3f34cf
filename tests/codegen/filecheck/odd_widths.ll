; Odd integer widths, widened to the next word: the high bits are cleared or
; sign-extended where a result depends on them, and memory sees exactly the
; bytes of the width.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; A switch on 31 bits compares the value with bit 31 cleared.
; CHECK-LABEL: switch31:
; CHECK: and [[HI:[a-d]x]], 32767
; CHECK-NEXT: xor [[HI]], 16384
define i16 @switch31(i32 %a) {
  %x = trunc i32 %a to i31
  switch i31 %x, label %other [ i31 1073741824, label %big ]
big:
  ret i16 1
other:
  ret i16 0
}

; Bits known clear need no mask of their own: the program's is the only one.
; CHECK-LABEL: masked31:
; CHECK: and {{[a-d]x}}, 32767
; CHECK-NOT: and
; CHECK: ret
define i1 @masked31(i32 %a) {
  %m = and i32 %a, 2147483647
  %x = trunc i32 %m to i31
  %c = icmp ult i31 %x, 5
  ret i1 %c
}

; A signed division sign-extends both operands from bit 23: (x ^ s) - s.
; CHECK-LABEL: sdiv24:
; CHECK: mov [[A:[a-d]]]h, 0
; CHECK-NEXT: xor [[A]]x, 128
; CHECK-NEXT: sub [[A]]x, 128
; CHECK: mov [[B:[a-d]]]h, 0
; CHECK-NEXT: xor [[B]]x, 128
; CHECK-NEXT: sub [[B]]x, 128
; CHECK: call __divsi3
define i32 @sdiv24(i32 %a, i32 %b) {
  %x = trunc i32 %a to i24
  %y = trunc i32 %b to i24
  %q = sdiv i24 %x, %y
  %r = sext i24 %q to i32
  ret i32 %r
}

; Three bytes stored are a word and a byte, and loaded the same way.
; CHECK-LABEL: bytes24:
; CHECK: mov word [bx], ax
; CHECK: mov byte [bx+2], al
; CHECK-NOT: word [bx+2]
; CHECK: ret
define void @bytes24(i24* %p, i32 %a) {
  %x = trunc i32 %a to i24
  store i24 %x, i24* %p
  ret void
}
; CHECK-LABEL: load24:
; CHECK: mov ax, word [bx]
; CHECK: mov {{[a-d]}}l, byte [bx+2]
; CHECK-NOT: word [bx+2]
; CHECK: ret
define i32 @load24(i24* %p) {
  %x = load i24, i24* %p
  %r = zext i24 %x to i32
  ret i32 %r
}

; A loop-carried odd value is a phi of the wider width; the sign extension
; after the loop is the one place the high bits are set.
; CHECK-LABEL: loop24:
; CHECK-NOT: call
; CHECK: jb
; CHECK: {{mov [a-d]h, 0|and [a-z]+, 255}}
; CHECK-NEXT: xor {{[a-z]+}}, 128
; CHECK: sub dx, 128
; CHECK: ret
define i32 @loop24(i32 %a, i16 %n) {
entry:
  %x0 = trunc i32 %a to i24
  br label %loop
loop:
  %x = phi i24 [ %x0, %entry ], [ %x1, %loop ]
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %x1 = mul i24 %x, 3
  %i1 = add i16 %i, 1
  %c = icmp ult i16 %i1, %n
  br i1 %c, label %loop, label %done
done:
  %r = sext i24 %x1 to i32
  ret i32 %r
}

; Conversions between an odd width and float: the integer extended by its
; kind first (the word helpers see the whole value), a result extended after.
; CHECK-LABEL: signed24:
; CHECK: mov [[A:[a-d]]]h, 0
; CHECK-NEXT: xor [[A]]x, 128
; CHECK-NEXT: sub [[A]]x, 128
; CHECK: call __floatsisf
define float @signed24(i32 %a) {
  %x = trunc i32 %a to i24
  %f = sitofp i24 %x to float
  ret float %f
}
; CHECK-LABEL: unsigned20:
; CHECK: and {{[a-d]x}}, 15
; CHECK: call __floatunsisf
define float @unsigned20(i32 %a) {
  %x = trunc i32 %a to i20
  %f = uitofp i20 %x to float
  ret float %f
}
; CHECK-LABEL: toSigned24:
; CHECK: call __fixsfsi
; CHECK: mov dh, 0
; CHECK-NEXT: xor dx, 128
; CHECK-NEXT: sub dx, 128
define i32 @toSigned24(float %f) {
  %x = fptosi float %f to i24
  %r = sext i24 %x to i32
  ret i32 %r
}
; CHECK-LABEL: toUnsigned20:
; CHECK: call __fixunssfsi
; CHECK: and dx, 15
define i32 @toUnsigned20(float %f) {
  %x = fptoui float %f to i20
  %r = zext i20 %x to i32
  ret i32 %r
}
