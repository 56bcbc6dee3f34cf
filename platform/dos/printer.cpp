// DOS printer output (int 21h).
#include "platform/printer.h"

#include "platform/dos/registers.h"

namespace platform::printer {

PLATFORM_DOS_SERVICE void WriteChar(uint8_t character) {
    dos::Registers r;
    r.ah = 0x05;
    r.dl = character;
    dos::Interrupt(0x21, r);
}

}  // namespace platform::printer
