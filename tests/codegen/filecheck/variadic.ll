; A variadic definition: every argument on the stack, the first variable one
; right after the fixed ones; a va_list is the address of the next one, and
; va_arg reads there and moves past the argument's words.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; n at [bp+4], fixed at [bp+6] and [bp+8]: the first variable argument at
; [bp+10]; a word moves the list by 2, a long by 4 (its low word first).
; CHECK-LABEL: $second:
; CHECK: lea [[FIRST:[a-z]+]], [bp+10]
; CHECK-NEXT: mov word [bp-[[LIST:[0-9]+]]], [[FIRST]]
; CHECK: add [[NEXT:[a-z]+]], 2
; CHECK: mov ax, word [[[P:[a-z]+]]]
; CHECK-NEXT: mov dx, word [[[P]]+2]
; CHECK-NEXT: add [[P]], 4
; CHECK-NEXT: mov word [bp-[[LIST]]], [[P]]
define i32 @second(i16 %n, i32 %fixed, ...) {
  %ap = alloca i8*
  %p = bitcast i8** %ap to i8*
  call void @llvm.va_start(i8* %p)
  %a = va_arg i8** %ap, i16
  %b = va_arg i8** %ap, i32
  call void @llvm.va_end(i8* %p)
  ret i32 %b
}

; va_copy copies the address; va_end does nothing.
; CHECK-LABEL: $copied:
; CHECK: lea [[FIRST:[a-z]+]], [bp+6]
; CHECK: mov [[T:[a-z]+]], word [bp-[[FROM:[0-9]+]]]
; CHECK-NEXT: mov word [bp-{{[0-9]+}}], [[T]]
define void @copied(i16 %n, ...) {
  %ap = alloca i8*
  %p = bitcast i8** %ap to i8*
  %copy = alloca i8*
  %c = bitcast i8** %copy to i8*
  call void @llvm.va_start(i8* %p)
  call void @llvm.va_copy(i8* %c, i8* %p)
  call void @use(i8* %c)
  call void @llvm.va_end(i8* %c)
  call void @llvm.va_end(i8* %p)
  ret void
}
declare void @use(i8*)
declare void @llvm.va_start(i8*)
declare void @llvm.va_copy(i8*, i8*)
declare void @llvm.va_end(i8*)
