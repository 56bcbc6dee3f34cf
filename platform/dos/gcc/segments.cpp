// The program's own segment registers, for the g++ build (the 8086 build's
// are segments.asm).
#include "platform/dos_process.h"

namespace platform::process {

uint16_t CodeSegment() {
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

uint16_t DataSegment() {
    uint16_t segment;
    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

}  // namespace platform::process
