// DOS console services (int 21h) as real interrupts.
#include "platform/dos_console.h"

namespace platform::console {

namespace {

// Every console service here is AH = function, DL or DX = its argument, and
// AL = its result; the address of a near buffer is its offset in DS.
inline uint8_t ConsoleCall(uint8_t function, uint16_t dx = 0) {
    uint16_t ax = static_cast<uint16_t>(function << 8);
    asm volatile("int $0x21" : "+a"(ax) : "d"(dx) : "cc", "memory");
    return static_cast<uint8_t>(ax);
}

inline uint16_t NearOffset(const void* address) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(address));
}

}  // namespace

void WriteChar(uint8_t character) { ConsoleCall(0x02, character); }

void PrintText(const char* text) { ConsoleCall(0x09, NearOffset(text)); }

uint8_t ReadKeyNoEcho() { return ConsoleCall(0x08); }

uint8_t ReadKeyEcho() { return ConsoleCall(0x01); }

void ReadLine(uint8_t* buffer) { ConsoleCall(0x0A, NearOffset(buffer)); }

uint8_t KeyStatus() { return ConsoleCall(0x0B); }

}  // namespace platform::console
