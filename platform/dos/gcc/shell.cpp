// The resident command interpreter's int 2Eh, for the g++ build (the 8086
// build's is shell_interrupt.asm). It may come back with every register
// changed, SS:SP included; CS is the one register it restores, so SS and SP
// wait in two words of the code segment.
#include "platform/shell.h"

asm(R"(
    .pushsection .text.code_data.shell,"ax",@progbits
.Lsaved_stack_segment:
    .word 0
.Lsaved_stack_pointer:
    .word 0
    .popsection
)");

namespace platform::shell {

void ExecuteCommandLine(const uint8_t* countByte) {
    uint16_t si = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(countByte));
    // An early 8088 lets an interrupt in after MOV SS, hence CLI around the
    // two loads.
    asm volatile(
        "pushw %%ds\n\t"
        "pushl %%ebp\n\t"
        "movw %%ss, %%cs:.Lsaved_stack_segment\n\t"
        "movw %%sp, %%cs:.Lsaved_stack_pointer\n\t"
        "int $0x2E\n\t"
        "cli\n\t"
        "movw %%cs:.Lsaved_stack_segment, %%ss\n\t"
        "movw %%cs:.Lsaved_stack_pointer, %%sp\n\t"
        "sti\n\t"
        "movzwl %%sp, %%esp\n\t"
        "popl %%ebp\n\t"
        "popw %%ds\n\t"
        "pushw %%ds\n\t"
        "popw %%es\n\t"
        "cld"
        : "+S"(si)
        :
        : "eax", "ebx", "ecx", "edx", "edi", "memory", "cc");
}

}  // namespace platform::shell
