; Register allocation: values live across a call go to SI and DI (saved
; by the callee), the rest to frame slots; spilled values are read as
; memory operands; MUL and DIV work in DX:AX and a value there moves out.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
declare void @use(i8*)
declare i16 @get()

; CHECK-LABEL: pressure:
; CHECK: push si
; CHECK-NEXT: push di
; CHECK: call $use
; CHECK: add si, di
; CHECK-NEXT: add si, word [bp-{{[0-9]+}}]
; CHECK: pop di
; CHECK-NEXT: pop si
define i16 @pressure(i16* %p) {
  %a = load volatile i16, i16* %p
  %b = load volatile i16, i16* %p
  %c = load volatile i16, i16* %p
  %d = load volatile i16, i16* %p
  %e = load volatile i16, i16* %p
  %f = load volatile i16, i16* %p
  %g = load volatile i16, i16* %p
  %h = load volatile i16, i16* %p
  call void @use(i8* null)
  %s1 = add i16 %a, %b
  %s2 = add i16 %s1, %c
  %s3 = add i16 %s2, %d
  %s4 = add i16 %s3, %e
  %s5 = add i16 %s4, %f
  %s6 = add i16 %s5, %g
  %s7 = add i16 %s6, %h
  ret i16 %s7
}

; The first product is still needed when the second multiply takes DX:AX.
; CHECK-LABEL: products:
; CHECK: mul
; CHECK-NEXT: mov [[KEEP:bx|cx|si|di]], ax
; CHECK: mul
; CHECK-NEXT: add ax, [[KEEP]]
; CHECK-NEXT: pop bp
define i16 @products(i16 %a, i16 %b, i16 %c) {
  %x = mul i16 %a, %b
  %y = mul i16 %b, %c
  %s = add i16 %x, %y
  ret i16 %s
}

; A value across two calls lives in a saved register.
; CHECK-LABEL: across:
; CHECK: call $get
; CHECK-NEXT: mov si, ax
; CHECK-NEXT: call $get
; CHECK-NEXT: add ax, si
; CHECK-NEXT: pop si
define i16 @across() {
  %a = call i16 @get()
  %b = call i16 @get()
  %s = add i16 %a, %b
  ret i16 %s
}

; An argument read once, but in a loop, is loaded once before it rather
; than each time round from its incoming slot.
; CHECK-LABEL: argloop:
; CHECK: [[TOP:L\?[0-9_]+]]:
; CHECK-NOT: [bp+6]
; CHECK: jne short [[TOP]]
define i16 @argloop(i16 %n, i16* %p) {
entry:
  br label %loop
loop:
  %i = phi i16 [ 0, %entry ], [ %i1, %loop ]
  %s = phi i16 [ 0, %entry ], [ %s1, %loop ]
  %q = getelementptr i16, i16* %p, i16 %i
  %v = load i16, i16* %q
  %s1 = add i16 %s, %v
  %i1 = add i16 %i, 1
  %z = icmp eq i16 %i1, %n
  br i1 %z, label %done, label %loop
done:
  ret i16 %s1
}
