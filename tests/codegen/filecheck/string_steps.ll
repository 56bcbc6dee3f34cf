; A load through SI into AL or AX, or a store of AL or AX through DI, that
; the pointer's step by the access's size follows before anything else
; reads the pointer, is one LODSB/LODSW or STOSB/STOSW.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
@last = global i16* null

; Words and bytes, both ways; the counter's DEC then sets the flags for the
; branch with no TEST.
; CHECK-LABEL: scale:
; CHECK: L?0_1:
; CHECK-NEXT: lodsw
; CHECK-NEXT: mul [[K:[a-d]x]]
; CHECK-NEXT: stosw
; CHECK-NEXT: dec [[N:[a-d]x]]
; CHECK-NEXT: jne short L?0_1
define void @scale(i16* %s0, i16* %d0, i16 %k, i16 %n0) {
entry:
  br label %loop
loop:
  %s = phi i16* [ %s0, %entry ], [ %s1, %loop ]
  %d = phi i16* [ %d0, %entry ], [ %d1, %loop ]
  %n = phi i16 [ %n0, %entry ], [ %n1, %loop ]
  %a = load i16, i16* %s
  %s1 = getelementptr inbounds i16, i16* %s, i16 1
  %c = mul i16 %a, %k
  store i16 %c, i16* %d
  %d1 = getelementptr inbounds i16, i16* %d, i16 1
  %n1 = add i16 %n, -1
  %z = icmp eq i16 %n1, 0
  br i1 %z, label %done, label %loop
done:
  ret void
}

; CHECK-LABEL: scale_bytes:
; CHECK: L?1_1:
; CHECK-NEXT: lodsb
; CHECK-NEXT: mul
; CHECK-NEXT: stosb
; CHECK-NEXT: dec
; CHECK-NEXT: jne short L?1_1
define void @scale_bytes(i8* %s0, i8* %d0, i8 %k, i16 %n0) {
entry:
  br label %loop
loop:
  %s = phi i8* [ %s0, %entry ], [ %s1, %loop ]
  %d = phi i8* [ %d0, %entry ], [ %d1, %loop ]
  %n = phi i16 [ %n0, %entry ], [ %n1, %loop ]
  %a = load i8, i8* %s
  %s1 = getelementptr inbounds i8, i8* %s, i16 1
  %c = mul i8 %a, %k
  store i8 %c, i8* %d
  %d1 = getelementptr inbounds i8, i8* %d, i16 1
  %n1 = add i16 %n, -1
  %z = icmp eq i16 %n1, 0
  br i1 %z, label %done, label %loop
done:
  ret void
}

; The source pointer read between its load and its step: the load stays a
; MOV and the step its own; the store still takes its step.
; CHECK-LABEL: read_between:
; CHECK: L?2_1:
; CHECK-NEXT: mov ax, word [si]
; CHECK-NEXT: mov word [$last], si
; CHECK: stosw
; CHECK: inc si
; CHECK-NEXT: inc si
; CHECK: jne short L?2_1
define void @read_between(i16* %s0, i16* %d0, i16 %k, i16 %n0) {
entry:
  br label %loop
loop:
  %s = phi i16* [ %s0, %entry ], [ %s1, %loop ]
  %d = phi i16* [ %d0, %entry ], [ %d1, %loop ]
  %n = phi i16 [ %n0, %entry ], [ %n1, %loop ]
  %a = load i16, i16* %s
  store i16* %s, i16** @last
  %s1 = getelementptr inbounds i16, i16* %s, i16 1
  %c = mul i16 %a, %k
  store i16 %c, i16* %d
  %d1 = getelementptr inbounds i16, i16* %d, i16 1
  %n1 = add i16 %n, -1
  %z = icmp eq i16 %n1, 0
  br i1 %z, label %done, label %loop
done:
  ret void
}
