// BIOS fixed-disk services (int 13h). ES equals DS in this build, so the
// near buffer address goes to BX as it is; a BIOS that answers function 08h
// with a parameter table in ES:DI changes ES, which the interrupt call puts
// back.
#include "platform/fixed_disk.h"

#include "platform/dos/registers.h"

namespace platform::fixed_disk {

PLATFORM_DOS_SERVICE bool Call(Registers& registers) {
    dos::Registers r;
    r.ax = registers.ax;
    r.cx = registers.cx;
    r.dx = registers.dx;
    r.bx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(registers.esBx));
    dos::Interrupt(0x13, r);
    if (registers.ah == 0x08) {
        registers.cx = r.cx;
        registers.dx = r.dx;
    }
    registers.ah = r.ah;
    return r.flags & dos::CarryFlag;
}

}  // namespace platform::fixed_disk
