// The resident command interpreter's int 2Eh. It may come back with every
// register changed, SS:SP included; CS is the one register it restores, so
// SS and SP wait in two words of the code segment.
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
    asm volatile(
        "pushw %%ds\n\t"
        "pushl %%ebp\n\t"
        "movw %%ss, %%cs:.Lsaved_stack_segment\n\t"
        "movw %%sp, %%cs:.Lsaved_stack_pointer\n\t"
        "int $0x2E\n\t"
        "movw %%cs:.Lsaved_stack_segment, %%ss\n\t"
        "movw %%cs:.Lsaved_stack_pointer, %%sp\n\t"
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
