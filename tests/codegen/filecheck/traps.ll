; llvm.trap, and an `unreachable` that no call of a function that does not
; return comes before, call the runtime's trap, which ends the program
; through DOS; the link keeps it, and its message, only then.
; IR86-LIBRARY: codegen/runtime/trap.asm
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"

; CHECK: ; keep trapped from program <- root
; CHECK: ; keep __ir86_trap from {{.*}}/trap.asm <- fallsOff trapped
; CHECK: ; keep L?rt_trap_message from {{.*}}/trap.asm <- __ir86_trap
; CHECK: {{^}}__ir86_trap:
; CHECK: int 21h
; CHECK: {{^}}L?rt_trap_message:

; CHECK-LABEL: {{^}}$trapped:
; CHECK-NEXT: call __ir86_trap
; CHECK-NOT: call __ir86_trap
; CHECK-LABEL: {{^}}$fallsOff:
define void @trapped() {
  call void @llvm.trap()
  unreachable
}
declare void @llvm.trap()

; A switch whose other values the program promised never come: running on
; would run into whatever follows the function.
; CHECK: jmp short [[NEVER:L\?[0-9_]+]]
; CHECK: {{^}}[[NEVER]]:
; CHECK-NEXT: call __ir86_trap
define i16 @fallsOff(i16 %a) {
  switch i16 %a, label %never [ i16 1, label %one
                                i16 2, label %two ]
one:
  ret i16 10
two:
  ret i16 20
never:
  unreachable
}

; After the program's own exit, `unreachable` is true and costs nothing;
; so after an interrupt that ends the program (int 21h 4Ch), where only the
; programmer's own `__builtin_unreachable()` puts it.
; CHECK-LABEL: {{^}}$quits:
; CHECK: call $exit
; CHECK-NOT: __ir86_trap
; CHECK-LABEL: {{^}}$quitsThroughDos:
; CHECK: int 33
; CHECK-NOT: __ir86_trap
; CHECK: section .data
define void @quits() {
  call void @exit(i16 3)
  unreachable
}
declare void @exit(i16) noreturn

%Registers = type { i16, i16, i16, i16, i16, i16, i16, i16, i16 }
declare void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext, %Registers*)
define void @quitsThroughDos() {
  %r = alloca %Registers, align 2
  %ax = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 0
  store i16 19459, i16* %ax, align 2
  call void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext 33, %Registers* %r)
  unreachable
}
