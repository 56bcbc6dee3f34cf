// DOS process services (int 21h) that are plain interrupts. The program's
// segments, its end through the PSP and far memory are assembly of their
// own (segments.asm, program_end.asm, far_memory.asm; for g++, gcc/).
#include "platform/dos_process.h"

#include "platform/dos/registers.h"

namespace platform::process {

PLATFORM_DOS_SERVICE void Exit(uint8_t code) {
    dos::Registers r;
    r.al = code;
    dos::DosCall(0x4C, r);
    __builtin_unreachable();
}

PLATFORM_DOS_SERVICE uint16_t GetVersion() {
    dos::Registers r;
    r.ax = 0x3000;  // AL = 0: the OEM number in BH, not the version flag
    dos::Interrupt(0x21, r);
    return r.ax;
}

PLATFORM_DOS_SERVICE FarAddress GetVector(uint8_t interrupt) {
    dos::Registers r;
    r.al = interrupt;
    dos::DosCall(0x35, r);
    return {r.es, r.bx};
}

PLATFORM_DOS_SERVICE void SetVector(uint8_t interrupt, FarAddress handler) {
    dos::Registers r;
    r.al = interrupt;
    r.ds = handler.segment;
    r.dx = handler.offset;
    dos::DosCall(0x25, r);
}

PLATFORM_DOS_SERVICE bool ResizeMemoryBlock(uint16_t segment, uint16_t& paragraphs) {
    dos::Registers r;
    r.es = segment;
    r.bx = paragraphs;
    dos::DosCall(0x4A, r);
    const bool refused = r.flags & dos::CarryFlag;
    if (refused) paragraphs = r.bx;
    return refused;
}

}  // namespace platform::process
