// DOS console services (int 21h): AH = function, DL or DX = the argument
// (a near buffer by its offset in DS), AL = the result.
#include "platform/dos_console.h"

#include "platform/dos/registers.h"

namespace platform::console {
namespace {

uint8_t Call(uint8_t function) {
    dos::Registers r;
    dos::DosCall(function, r);
    return r.al;
}

void Call(uint8_t function, const void* buffer) {
    dos::Registers r;
    r.dx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(buffer));
    dos::DosCall(function, r);
}

}  // namespace

PLATFORM_DOS_SERVICE void WriteChar(uint8_t character) {
    dos::Registers r;
    r.dl = character;
    dos::DosCall(0x02, r);
}

PLATFORM_DOS_SERVICE void PrintText(const char* text) { Call(0x09, text); }

PLATFORM_DOS_SERVICE uint8_t ReadKeyNoEcho() { return Call(0x08); }

PLATFORM_DOS_SERVICE uint8_t ReadKeyEcho() { return Call(0x01); }

PLATFORM_DOS_SERVICE void ReadLine(uint8_t* buffer) { Call(0x0A, buffer); }

PLATFORM_DOS_SERVICE uint8_t KeyStatus() { return Call(0x0B); }

}  // namespace platform::console
