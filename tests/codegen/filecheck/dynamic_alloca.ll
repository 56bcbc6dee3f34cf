; Allocas the frame cannot place move SP; the function keeps SP as its
; prologue left it and puts it back before the registers it saved are
; popped, and stacksave/stackrestore read and set SP itself.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

declare void @use(i8*)

; The size in whole words; the SP the prologue left is restored before the
; pops, not from BP (the saved SI lies below BP).
; CHECK-LABEL: $vla:
; CHECK: push si
; CHECK-NEXT: mov [[SAVED:[a-z]+]], sp
; CHECK: inc [[SIZE:[a-z]+]]
; CHECK-NEXT: and [[SIZE]], -2
; CHECK-NEXT: sub sp, [[SIZE]]
; CHECK-NEXT: mov [[P:[a-z]+]], sp
; CHECK-NEXT: push [[P]]
; CHECK-NEXT: call $use
; CHECK: mov sp, [[SAVED]]
; CHECK-NEXT: pop si
; CHECK-NEXT: pop bp
; CHECK-NEXT: ret
define void @vla(i16 %n) {
  %p = alloca i8, i16 %n
  call void @use(i8* %p)
  ret void
}

; Words, and the element's size multiplies the count.
; CHECK-LABEL: $words:
; CHECK: shl [[SIZE:[a-z]+]], 1
; CHECK-NEXT: inc [[SIZE]]
; CHECK-NEXT: and [[SIZE]], -2
; CHECK-NEXT: sub sp, [[SIZE]]
define void @words(i16 %n) {
  %p = alloca i16, i16 %n
  %q = bitcast i16* %p to i8*
  call void @use(i8* %q)
  ret void
}

; A constant alloca outside the entry, once per pass, aligned beyond a word;
; the pass's stacksave and stackrestore bracket it.
; CHECK-LABEL: $perPass:
; CHECK: [[LOOP:L\?[0-9]+_1]]:
; CHECK-NEXT: mov [[PASS:[a-z]+]], sp
; CHECK-NEXT: sub sp, 4
; CHECK-NEXT: and sp, -4
; CHECK: call $use
; CHECK: mov sp, [[PASS]]
; CHECK: jne short [[LOOP]]
; CHECK: mov sp, word [bp-2]
; CHECK-NEXT: pop di
define void @perPass(i16 %n) {
entry:
  br label %loop
loop:
  %i = phi i16 [ 0, %entry ], [ %j, %loop ]
  %s = call i8* @llvm.stacksave()
  %p = alloca i32, align 4
  %q = bitcast i32* %p to i8*
  call void @use(i8* %q)
  call void @llvm.stackrestore(i8* %s)
  %j = add i16 %i, 1
  %c = icmp eq i16 %j, %n
  br i1 %c, label %done, label %loop
done:
  ret void
}
declare i8* @llvm.stacksave()
declare void @llvm.stackrestore(i8*)

; Only a function that moves SP saves it.
; CHECK-LABEL: $fixed:
; CHECK: mov bp, sp
; CHECK-NOT: , sp
; CHECK: ret
define i16 @fixed(i16 %a) {
  %p = alloca i16
  store volatile i16 %a, i16* %p
  %v = load volatile i16, i16* %p
  ret i16 %v
}
