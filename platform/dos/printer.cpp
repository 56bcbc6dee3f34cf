// DOS printer output (int 21h) as a real interrupt.
#include "platform/printer.h"

namespace platform::printer {

void WriteChar(uint8_t character) {
    uint16_t ax = 0x0500;
    asm volatile("int $0x21" : "+a"(ax) : "d"(uint16_t{character}) : "cc", "memory");
}

}  // namespace platform::printer
