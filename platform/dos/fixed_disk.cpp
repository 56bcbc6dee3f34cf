// BIOS fixed-disk services (int 13h) as a real interrupt. ES already equals
// DS in this build, so the near buffer address goes to BX as it is.
#include "platform/fixed_disk.h"

namespace platform::fixed_disk {

bool Call(Registers& registers) {
    const uint8_t function = registers.ah;
    uint16_t ax = static_cast<uint16_t>(function << 8 | registers.al);
    uint16_t cx = static_cast<uint16_t>(registers.ch << 8 | registers.cl);
    uint16_t dx = static_cast<uint16_t>(registers.dh << 8 | registers.dl);
    const uint16_t bx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(registers.esBx));
    bool failed;
    // Some BIOSes answer function 08h with a parameter-table address in
    // ES:DI even for fixed disks; ES must come back as DS for the compiler.
    asm volatile(
        "pushw %%es\n\t"
        "int $0x13\n\t"
        "popw %%es"
        : "=@ccc"(failed), "+a"(ax), "+c"(cx), "+d"(dx)
        : "b"(bx)
        : "di", "memory");
    registers.ah = static_cast<uint8_t>(ax >> 8);
    if (function == 0x08) {
        registers.ch = static_cast<uint8_t>(cx >> 8);
        registers.cl = static_cast<uint8_t>(cx);
        registers.dh = static_cast<uint8_t>(dx >> 8);
        registers.dl = static_cast<uint8_t>(dx);
    }
    return failed;
}

}  // namespace platform::fixed_disk
