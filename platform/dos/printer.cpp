// DOS printer output (int 21h).
#include "platform/printer.h"

#include "platform/dos/registers.h"

namespace platform::printer {

PLATFORM_DOS_SERVICE void WriteChar(uint8_t character) {
    dos::Registers r;
    r.dl = character;
    dos::DosCall(0x05, r);
}

}  // namespace platform::printer
