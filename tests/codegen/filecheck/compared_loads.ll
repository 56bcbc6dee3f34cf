; A byte or word loaded only for the compare of a branch or select is
; compared in memory: no register holds it, and no TEST follows a load.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

declare void @f()

; CHECK-LABEL: byte_zero:
; CHECK: cmp byte [bx], 0
; CHECK-NEXT: jne short L?0_2
define void @byte_zero(i8* %p) {
  %v = load i8, i8* %p
  %c = icmp eq i8 %v, 0
  br i1 %c, label %yes, label %no
yes:
  call void @f()
  br label %no
no:
  ret void
}

; The loaded value on the right: the condition turns with the operands
; (x < [p+2] is [p+2] > x).
; CHECK-LABEL: word_field:
; CHECK: cmp word [bx+2], ax
; CHECK-NEXT: jbe short L?1_2
define void @word_field(i16* %p, i16 %x) {
  %q = getelementptr inbounds i16, i16* %p, i16 1
  %v = load i16, i16* %q
  %c = icmp ult i16 %x, %v
  br i1 %c, label %yes, label %no
yes:
  call void @f()
  br label %no
no:
  ret void
}

; CHECK-LABEL: for_select:
; CHECK: cmp byte [bx], 9
; CHECK-NEXT: mov ax, word [bp+8]
; CHECK-NEXT: jbe short
; CHECK-NEXT: mov ax, word [bp+6]
define i16 @for_select(i8* %p, i16 %a, i16 %b) {
  %v = load i8, i8* %p
  %c = icmp ugt i8 %v, 9
  %r = select i1 %c, i16 %a, i16 %b
  ret i16 %r
}

; A store between the load and the compare may change the byte: it is read
; before the store.
; CHECK-LABEL: store_between:
; CHECK: mov [[V:[a-d]l]], byte [bx]
; CHECK: mov byte [bx], 1
; CHECK-NEXT: test [[V]], [[V]]
define void @store_between(i8* %p, i8* %q) {
  %v = load i8, i8* %p
  store i8 1, i8* %q
  %c = icmp eq i8 %v, 0
  br i1 %c, label %yes, label %no
yes:
  call void @f()
  br label %no
no:
  ret void
}

; A value read again after the compare is loaded once, into a register.
; CHECK-LABEL: load_used_again:
; CHECK: mov [[V:[a-d]l]], byte [bx]
; CHECK-NOT: byte [
; CHECK: cmp [[V]], 7
define i8 @load_used_again(i8* %p) {
  %v = load i8, i8* %p
  %c = icmp eq i8 %v, 7
  br i1 %c, label %yes, label %no
yes:
  call void @f()
  br label %no
no:
  ret i8 %v
}
