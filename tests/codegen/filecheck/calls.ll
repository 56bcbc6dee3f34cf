; Calls. Outside functions take every argument word on the stack, pushed
; right to left (low word at the lower address), removed by the caller,
; results in AX, DX:AX or DX:CX:BX:AX. A function only this module calls
; directly takes its first four words in AX DX BX CX. byval copies into
; the argument area with REP MOVSW; an sret pointer is the first argument.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
%struct.Far = type { i16, i16 }
declare void @ext3(i8, i32, i16*)
declare i32 @ext32()
declare i64 @ext64()
declare void @takesbyval(i8, %struct.Far* byval(%struct.Far) align 2)
declare void @givesret(%struct.Far* sret(%struct.Far) align 2, i8)
@g = global i16 5

; CHECK-LABEL: pushes:
; CHECK: mov [[P:[a-d]x]], $g
; CHECK-NEXT: push [[P]]
; CHECK-NEXT: push word [bp+8]
; CHECK-NEXT: push word [bp+6]
; CHECK-NEXT: push word [bp+4]
; CHECK-NEXT: call $ext3
; CHECK-NEXT: add sp, 8
define void @pushes(i8 %a, i32 %b) {
  call void @ext3(i8 %a, i32 %b, i16* @g)
  ret void
}

; A function without frame or saved registers is its body and RET.
; CHECK-LABEL: wide:
; CHECK-NEXT: call $ext32
; CHECK-NEXT: add ax, 1
; CHECK-NEXT: adc dx, 0
; CHECK-NEXT: ret
define i32 @wide() {
  %r = call i32 @ext32()
  %s = add i32 %r, 1
  ret i32 %s
}

; CHECK-LABEL: wider:
; CHECK-NEXT: call $ext64
; CHECK-NEXT: ret
define i64 @wider() {
  %r = call i64 @ext64()
  ret i64 %r
}

; CHECK-LABEL: inner:
; CHECK-NEXT: add ax, dx
; CHECK-NEXT: add ax, cx
; CHECK-NEXT: ret
; CHECK-LABEL: outer:
; CHECK: mov ax, word [bp+4]
; CHECK-NEXT: mov dx, 4464
; CHECK-NEXT: mov bx, 1
; CHECK-NEXT: mov cx, 3
; CHECK-NEXT: call $inner
; CHECK-NOT: add sp
define internal i16 @inner(i16 %a, i32 %b, i16 %c) noinline {
  %t = trunc i32 %b to i16
  %s = add i16 %a, %t
  %u = add i16 %s, %c
  ret i16 %u
}
define i16 @outer(i16 %x) {
  %r = call i16 @inner(i16 %x, i32 70000, i16 3)
  ret i16 %r
}

; The fifth word goes on the stack.
; CHECK-LABEL: five:
; CHECK: add ax, word [bp+4]
; CHECK-LABEL: outer5:
; CHECK: mov [[E:[a-d]x]], 4
; CHECK-NEXT: push [[E]]
; CHECK: call $five
; CHECK-NEXT: add sp, 2
define internal i16 @five(i16 %a, i16 %b, i16 %c, i16 %d, i16 %e) noinline {
  %s = add i16 %a, %e
  ret i16 %s
}
define i16 @outer5(i16 %x) {
  %r = call i16 @five(i16 %x, i16 1, i16 2, i16 3, i16 4)
  ret i16 %r
}

; CHECK-LABEL: byval:
; CHECK: push si
; CHECK-NEXT: push di
; CHECK-NEXT: sub sp, 4
; CHECK-NEXT: mov si, word [bp+4]
; CHECK-NEXT: mov di, sp
; CHECK-NEXT: mov cx, 2
; CHECK-NEXT: rep movsw
; CHECK-NEXT: mov ax, 3
; CHECK-NEXT: push ax
; CHECK-NEXT: call $takesbyval
; CHECK-NEXT: add sp, 6
; CHECK-NEXT: pop di
; CHECK-NEXT: pop si
define void @byval(%struct.Far* %p) {
  call void @takesbyval(i8 3, %struct.Far* byval(%struct.Far) align 2 %p)
  ret void
}

; CHECK-LABEL: sret:
; CHECK: sub sp, 4
; CHECK: lea ax, [bp-4]
; CHECK-NEXT: push ax
; CHECK-NEXT: call $givesret
; CHECK-NEXT: add sp, 4
; CHECK-NEXT: mov ax, word [bp-2]
define i16 @sret() {
  %f = alloca %struct.Far
  call void @givesret(%struct.Far* sret(%struct.Far) align 2 %f, i8 1)
  %p = getelementptr %struct.Far, %struct.Far* %f, i16 0, i32 1
  %v = load i16, i16* %p
  ret i16 %v
}

; CHECK-LABEL: indirect:
; CHECK: shl bx, 1
; CHECK-NEXT: mov si, word [bp+4]
; CHECK-NEXT: mov ax, word [bx+si]
; CHECK-NEXT: call ax
define void @indirect(void ()** %table, i16 %i) {
  %p = getelementptr void ()*, void ()** %table, i16 %i
  %f = load void ()*, void ()** %p
  call void %f()
  ret void
}

; A variadic callee takes everything on the stack.
; CHECK-LABEL: variadic:
; CHECK: push word [bp+8]
; CHECK-NEXT: push word [bp+6]
; CHECK-NEXT: push word [bp+4]
; CHECK-NEXT: mov [[F:[a-d]x]], $fmt
; CHECK-NEXT: push [[F]]
; CHECK-NEXT: call $printf
; CHECK-NEXT: add sp, 8
@fmt = constant [3 x i8] c"%d\00"
declare i16 @printf(i8*, ...)
define void @variadic(i16 %a, i32 %b) {
  %r = call i16 (i8*, ...) @printf(i8* getelementptr ([3 x i8], [3 x i8]* @fmt, i16 0, i16 0), i16 %a, i32 %b)
  ret void
}
