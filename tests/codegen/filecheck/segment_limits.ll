; The small model has one 64 KB segment for the data and the bss: a module
; whose data does not fit is refused with its sizes, before nasm would wrap
; the offsets beyond it.
; EXPECT-REFUSAL
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK: ir86: the data segment cannot hold the program: 40000 bytes of data and 30000 of bss, at most 65536 together
@table = global <{ i16, [19999 x i16] }> <{ i16 1, [19999 x i16] zeroinitializer }>
@buffer = global [30000 x i8] zeroinitializer

define i16 @touch() {
  %a = load i16, i16* getelementptr (<{ i16, [19999 x i16] }>, <{ i16, [19999 x i16] }>* @table, i16 0, i32 1, i16 9)
  %b = load i8, i8* getelementptr ([30000 x i8], [30000 x i8]* @buffer, i16 0, i16 9)
  %c = zext i8 %b to i16
  %s = add i16 %a, %c
  ret i16 %s
}
