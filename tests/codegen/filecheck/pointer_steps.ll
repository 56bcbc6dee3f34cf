; A loop's pointer steps (*d++ = *s++): the step goes after the last read of
; the old pointer, so one register holds each pointer and steps in place,
; by INC.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; (The source's load and step are one LODSB, its pointer being in SI.)
; CHECK-LABEL: copy:
; CHECK: L?0_1:
; CHECK-NEXT: lodsb
; CHECK-NEXT: mov byte [[[D:[a-z]+]]], al
; CHECK-NEXT: inc [[D]]
; CHECK-NEXT: test al, al
; CHECK-NEXT: jne short L?0_1
define void @copy(i8* %d0, i8* %s0) {
entry:
  br label %loop
loop:
  %d = phi i8* [ %d0, %entry ], [ %d1, %loop ]
  %s = phi i8* [ %s0, %entry ], [ %s1, %loop ]
  %s1 = getelementptr inbounds i8, i8* %s, i16 1
  %c = load i8, i8* %s
  %d1 = getelementptr inbounds i8, i8* %d, i16 1
  store i8 %c, i8* %d
  %z = icmp eq i8 %c, 0
  br i1 %z, label %done, label %loop
done:
  ret void
}

; A counter's step sinks too, to its compare, whose flags it sets.
; CHECK-LABEL: count_down:
; CHECK: L?1_1:
; CHECK: dec
; CHECK-NOT: {{^	(cmp|test)}}
; CHECK: jne short L?1_1
define i16 @count_down(i16* %p, i16 %n0) {
entry:
  br label %loop
loop:
  %n = phi i16 [ %n0, %entry ], [ %n1, %loop ]
  %s = phi i16 [ 0, %entry ], [ %s1, %loop ]
  %n1 = add i16 %n, -1
  %q = getelementptr inbounds i16, i16* %p, i16 %n
  %v = load i16, i16* %q
  %s1 = add i16 %s, %v
  %z = icmp eq i16 %n1, 0
  br i1 %z, label %done, label %loop
done:
  ret i16 %s1
}
