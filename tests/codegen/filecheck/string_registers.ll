; REP MOVS and REP STOS leave SI, DI and CX changed (CX at 0, SI and DI past
; the block): a pointer or count the function needs again after one is
; loaded again, not taken from the register that held it before.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
@a = global [16 x i8] zeroinitializer
@b = global [16 x i8] zeroinitializer
declare void @llvm.memset.p0i8.i16(i8*, i8, i16, i1)
declare void @llvm.memcpy.p0i8.p0i8.i16(i8*, i8*, i16, i1)

; the same source and count twice: SI and CX are set again
; CHECK-LABEL: copytwice:
; CHECK: mov si, word [bp+4]
; CHECK-NEXT: mov di, $a
; CHECK-NEXT: mov cx, 4
; CHECK-NEXT: rep movsw
; CHECK-NEXT: mov si, word [bp+4]
; CHECK-NEXT: mov di, $b
; CHECK-NEXT: mov cx, 4
; CHECK-NEXT: rep movsw
define void @copytwice(i8* %from) {
  call void @llvm.memcpy.p0i8.p0i8.i16(i8* getelementptr ([16 x i8], [16 x i8]* @a, i16 0, i16 0), i8* %from, i16 8, i1 false)
  call void @llvm.memcpy.p0i8.p0i8.i16(i8* getelementptr ([16 x i8], [16 x i8]* @b, i16 0, i16 0), i8* %from, i16 8, i1 false)
  ret void
}

; the same destination and count twice: DI and CX are set again
; CHECK-LABEL: settwice:
; CHECK: mov di, word [bp+4]
; CHECK-NEXT: mov cx, 4
; CHECK-NEXT: rep stosw
; CHECK-NEXT: mov di, word [bp+4]
; CHECK-NEXT: mov cx, 4
; CHECK-NEXT: rep stosw
define void @settwice(i8* %to) {
  call void @llvm.memset.p0i8.i16(i8* %to, i8 0, i16 8, i1 false)
  call void @llvm.memset.p0i8.i16(i8* %to, i8 0, i16 8, i1 false)
  ret void
}

; the pointer and the count are used after the fill: they come from their
; argument words, not from DI and CX
; CHECK-LABEL: usedafter:
; CHECK: mov di, word [bp+4]
; CHECK: rep stosb
; CHECK-NOT: {{(cx|di)$}}
; CHECK: add {{[a-d]x}}, word [bp+8]
; CHECK-NOT: {{(cx|di)$}}
; CHECK: pop di
define i16 @usedafter(i8* %to, i16 %n, i16 %k) {
  call void @llvm.memset.p0i8.i16(i8* %to, i8 7, i16 %n, i1 false)
  %x = add i16 %n, %k
  %p = ptrtoint i8* %to to i16
  %y = add i16 %x, %p
  ret i16 %y
}

; the copy's source and length are used after it
; CHECK-LABEL: copyused:
; CHECK: rep movsb
; CHECK-NOT: {{(cx|si)$}}
; CHECK: add ax, word [bp+8]
define i16 @copyused(i8* %to, i8* %from, i16 %n) {
  call void @llvm.memcpy.p0i8.p0i8.i16(i8* %to, i8* %from, i16 %n, i1 false)
  %p = ptrtoint i8* %from to i16
  %y = add i16 %p, %n
  ret i16 %y
}
