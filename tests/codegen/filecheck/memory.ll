; Loads and stores take the 8086 addressing modes: [reg+disp], [bx+si],
; [sym+reg], [bp+si+disp] for locals; bytes go through AX..DX.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
%struct.S = type { i8, i16, [4 x i8], i32 }
@table = global [10 x i16] zeroinitializer
@bytes = global [16 x i8] zeroinitializer
@s = global %struct.S zeroinitializer
declare void @use(i8*)

; CHECK-LABEL: field:
; CHECK: mov bx, word [bp+4]
; CHECK-NEXT: mov ax, word [bx+2]
define i16 @field(%struct.S* %p) {
  %f = getelementptr %struct.S, %struct.S* %p, i16 0, i32 1
  %v = load i16, i16* %f
  ret i16 %v
}

; CHECK-LABEL: byteindex:
; CHECK: mov al, byte [bx+si]
define i8 @byteindex(i8* %p, i16 %i) {
  %q = getelementptr i8, i8* %p, i16 %i
  %v = load i8, i8* %q
  ret i8 %v
}

; CHECK-LABEL: globalbyte:
; CHECK: mov bx, word [bp+4]
; CHECK-NEXT: mov al, byte [bx+$bytes]
define i8 @globalbyte(i16 %i) {
  %q = getelementptr [16 x i8], [16 x i8]* @bytes, i16 0, i16 %i
  %v = load i8, i8* %q
  ret i8 %v
}

; CHECK-LABEL: store32:
; CHECK: mov word [$s+8], ax
; CHECK: mov word [$s+10], ax
define void @store32(i32 %v) {
  %f = getelementptr %struct.S, %struct.S* @s, i16 0, i32 3
  store i32 %v, i32* %f
  ret void
}

; A word index is scaled where its only use needs it.
; CHECK-LABEL: wordindex:
; CHECK: mov bx, word [bp+4]
; CHECK-NEXT: shl bx, 1
; CHECK-NEXT: mov ax, word [bx+$table]
define i16 @wordindex(i16 %i) {
  %q = getelementptr [10 x i16], [10 x i16]* @table, i16 0, i16 %i
  %v = load i16, i16* %q
  ret i16 %v
}

; Every volatile access happens, in order.
; CHECK-LABEL: volatiles:
; CHECK: mov byte [bx], 1
; CHECK-NEXT: mov al, byte [bx]
; CHECK-NEXT: mov byte [bx], al
define void @volatiles(i8* %p) {
  store volatile i8 1, i8* %p
  %a = load volatile i8, i8* %p
  store volatile i8 %a, i8* %p
  ret void
}

; CHECK-LABEL: local:
; CHECK: sub sp, 8
; CHECK: lea ax, [bp-8]
; CHECK-NEXT: push ax
; CHECK-NEXT: call $use
; CHECK: mov si, word [bp+4]
; CHECK-NEXT: mov al, byte [bp+si-8]
define i8 @local(i16 %i) {
  %buf = alloca [8 x i8]
  %b = getelementptr [8 x i8], [8 x i8]* %buf, i16 0, i16 0
  call void @use(i8* %b)
  %q = getelementptr [8 x i8], [8 x i8]* %buf, i16 0, i16 %i
  %v = load i8, i8* %q
  ret i8 %v
}

; CHECK-LABEL: zextload:
; CHECK: mov al, byte [bx]
; CHECK-NEXT: mov ah, 0
; CHECK-LABEL: sextload:
; CHECK: mov al, byte [bx]
; CHECK-NEXT: cbw
define i16 @zextload(i8* %p) {
  %v = load i8, i8* %p
  %z = zext i8 %v to i16
  ret i16 %z
}
define i16 @sextload(i8* %p) {
  %v = load i8, i8* %p
  %z = sext i8 %v to i16
  ret i16 %z
}

; The memory intrinsics are string instructions in line: words when the
; length is an even constant; memmove copies from the end when the
; destination lies above the source.
; CHECK-LABEL: clear:
; CHECK: push di
; CHECK-NEXT: xor ax, ax
; CHECK-NEXT: mov di, word [bp+4]
; CHECK-NEXT: mov cx, word [bp+6]
; CHECK-NEXT: rep stosb
; CHECK-NEXT: pop di
; CHECK-LABEL: copy:
; CHECK: mov cx, 6
; CHECK-NEXT: rep movsw
; CHECK: mov cx, 5
; CHECK-NEXT: cmp di, si
; CHECK-NEXT: jbe short [[FORWARD:L\?[0-9_s]+]]
; CHECK-NEXT: add si, cx
; CHECK-NEXT: dec si
; CHECK-NEXT: add di, cx
; CHECK-NEXT: dec di
; CHECK-NEXT: std
; CHECK-NEXT: rep movsb
; CHECK-NEXT: cld
; CHECK-NEXT: jmp short [[DONE:L\?[0-9_s]+]]
; CHECK-NEXT: [[FORWARD]]:
; CHECK-NEXT: rep movsb
; CHECK-NEXT: [[DONE]]:
; CHECK-LABEL: fill:
; CHECK: mov ax, 2570
; CHECK-NEXT: mov di, $bytes
; CHECK-NEXT: mov cx, 8
; CHECK-NEXT: rep stosw
define void @clear(i8* %p, i16 %n) {
  call void @llvm.memset.p0i8.i16(i8* %p, i8 0, i16 %n, i1 false)
  ret void
}
define void @copy(i8* %p, i8* %q) {
  call void @llvm.memcpy.p0i8.p0i8.i16(i8* %p, i8* %q, i16 12, i1 false)
  call void @llvm.memmove.p0i8.p0i8.i16(i8* %q, i8* %p, i16 5, i1 false)
  ret void
}
define void @fill() {
  call void @llvm.memset.p0i8.i16(i8* getelementptr ([16 x i8], [16 x i8]* @bytes, i16 0, i16 0), i8 10, i16 16, i1 false)
  ret void
}
declare void @llvm.memset.p0i8.i16(i8*, i8, i16, i1)
declare void @llvm.memcpy.p0i8.p0i8.i16(i8*, i8*, i16, i1)
declare void @llvm.memmove.p0i8.p0i8.i16(i8*, i8*, i16, i1)

; A length of 32 or 64 bits (what the optimiser makes of clearing or copying
; a structure) counts as its low word, a constant one as its value.
; CHECK-LABEL: clearWide:
; CHECK: mov cx, 276
; CHECK-NEXT: rep stosw
; CHECK-LABEL: copyWide:
; CHECK: mov cx, word [bp+8]
; CHECK-NEXT: rep movsb
; CHECK-LABEL: moveWide:
; CHECK: mov cx, word [bp+8]
; CHECK-NEXT: cmp di, si
define void @clearWide(i8* %p) {
  call void @llvm.memset.p0i8.i64(i8* %p, i8 0, i64 552, i1 false)
  ret void
}
define void @copyWide(i8* %p, i8* %q, i64 %n) {
  call void @llvm.memcpy.p0i8.p0i8.i64(i8* %p, i8* %q, i64 %n, i1 false)
  ret void
}
define void @moveWide(i8* %p, i8* %q, i32 %n) {
  call void @llvm.memmove.p0i8.p0i8.i32(i8* %p, i8* %q, i32 %n, i1 false)
  ret void
}
declare void @llvm.memset.p0i8.i64(i8*, i8, i64, i1)
declare void @llvm.memcpy.p0i8.p0i8.i64(i8*, i8*, i64, i1)
declare void @llvm.memmove.p0i8.p0i8.i32(i8*, i8*, i32, i1)

; A volatile load happens even when its value is not used.
; CHECK-LABEL: unusedvolatile:
; CHECK: mov al, byte [bx]
; CHECK-NEXT: mov bx, word [bp+6]
; CHECK-NEXT: mov ax, word [bx]
; CHECK-NEXT: pop bp
define void @unusedvolatile(i8* %p, i16* %q) {
  %a = load volatile i8, i8* %p
  %b = load volatile i16, i16* %q
  %c = load i16, i16* %q
  ret void
}

; A constant index into a vector in memory is a displacement like an array's.
@quad = global <4 x i16> zeroinitializer
; CHECK-LABEL: vectorElement:
; CHECK: mov ax, word [$quad+4]
define i16 @vectorElement() {
  %p = getelementptr <4 x i16>, <4 x i16>* @quad, i16 0, i16 2
  %x = load i16, i16* %p
  ret i16 %x
}
