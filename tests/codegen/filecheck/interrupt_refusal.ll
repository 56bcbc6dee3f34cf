; EXPECT-REFUSAL
; The interrupt's number must be a constant: INT takes it in the instruction.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
%Registers = type { i16, i16, i16, i16, i16, i16, i16, i16, i16 }
declare void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext, %Registers*)

; CHECK: ir86: anyNumber: cannot translate: call void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext %number, %Registers* %r)
define void @anyNumber(i8 %number, %Registers* %r) {
  call void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext %number, %Registers* %r)
  ret void
}
