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

; Two bytes, each from a table or a branch's constant, joined: the
; coalesced values leave a reload no byte register, so that allocation is
; given up for the one without coalescing, and the function translates.
; CHECK-LABEL: pair:
; CHECK: mov byte [{{[a-z]+}}], {{[a-d]l}}
; CHECK: ret
@HexValues = internal constant [23 x i8] zeroinitializer

define void @pair(i8* %0, i8* %1, i8* %2) {
  %4 = load i8, i8* %0, align 1
  %5 = add i8 %4, -48
  %6 = icmp ult i8 %5, 23
  br i1 %6, label %7, label %12
7:
  %8 = zext i8 %4 to i16
  %9 = add nsw i16 %8, -48
  %10 = getelementptr inbounds [23 x i8], [23 x i8]* @HexValues, i16 0, i16 %9
  %11 = load i8, i8* %10, align 1
  br label %17
12:
  %13 = add i8 %4, -97
  %14 = icmp ult i8 %13, 6
  br i1 %14, label %t1, label %e1
t1:
  %15 = add i8 %4, -87
  br label %j1
e1:
  br label %j1
j1:
  %16 = phi i8 [ %15, %t1 ], [ 0, %e1 ]
  br label %17
17:
  %18 = phi i8 [ %11, %7 ], [ %16, %j1 ]
  %19 = load i8, i8* %1, align 1
  %20 = add i8 %19, -48
  %21 = icmp ult i8 %20, 23
  br i1 %21, label %22, label %27
22:
  %23 = zext i8 %19 to i16
  %24 = add nsw i16 %23, -48
  %25 = getelementptr inbounds [23 x i8], [23 x i8]* @HexValues, i16 0, i16 %24
  %26 = load i8, i8* %25, align 1
  br label %32
27:
  %28 = add i8 %19, -97
  %29 = icmp ult i8 %28, 6
  br i1 %29, label %t2, label %e2
t2:
  %30 = add i8 %19, -87
  br label %j2
e2:
  br label %j2
j2:
  %31 = phi i8 [ %30, %t2 ], [ 0, %e2 ]
  br label %32
32:
  %33 = phi i8 [ %26, %22 ], [ %31, %j2 ]
  %34 = shl i8 %18, 4
  %35 = add i8 %33, %34
  store i8 %35, i8* %2, align 1
  ret void
}

