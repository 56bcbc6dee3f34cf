// The end through interrupt 20h, for the g++ build (the 8086 build's is
// program_end.asm).
#include "platform/dos/startup.h"
#include "platform/dos_process.h"

namespace platform::process {

void Terminate() {
    // Interrupt 20h needs CS = PSP; offset 0 of the PSP holds that very
    // instruction, so a far return to PSP:0000 raises it from there.
    asm volatile(
        "pushw %0\n\t"
        "pushw $0\n\t"
        "lretw"
        :
        : "r"(startup::programSegmentPrefix)
        : "memory");
    __builtin_unreachable();
}

}  // namespace platform::process
