// DOS console services (int 21h) as real interrupts.
#include "platform/dos_console.h"

namespace platform::console {

void WriteChar(uint8_t character)
{
    uint16_t ax = 0x0200;
    asm volatile("int $0x21" : "+a"(ax) : "d"(uint16_t{character}) : "cc", "memory");
}

void PrintText(const char* text)
{
    uint16_t ax = 0x0900;
    asm volatile("int $0x21"
                 : "+a"(ax)
                 : "d"(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(text)))
                 : "cc", "memory");
}

uint8_t ReadKeyNoEcho()
{
    uint16_t ax = 0x0800;
    asm volatile("int $0x21" : "+a"(ax) : : "cc", "memory");
    return static_cast<uint8_t>(ax);
}

uint8_t ReadKeyEcho()
{
    uint16_t ax = 0x0100;
    asm volatile("int $0x21" : "+a"(ax) : : "cc", "memory");
    return static_cast<uint8_t>(ax);
}

void ReadLine(uint8_t* buffer)
{
    uint16_t ax = 0x0A00;
    asm volatile("int $0x21"
                 : "+a"(ax)
                 : "d"(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(buffer)))
                 : "cc", "memory");
}

uint8_t KeyStatus()
{
    uint16_t ax = 0x0B00;
    asm volatile("int $0x21" : "+a"(ax) : : "cc", "memory");
    return static_cast<uint8_t>(ax);
}

}  // namespace platform::console
