// BIOS video services (int 10h) as real interrupts, always on page 0.
#include "platform/video.h"

namespace platform::video {

void SetCursor(uint8_t row, uint8_t column) {
    uint16_t ax = 0x0200;
    asm volatile("int $0x10"
                 : "+a"(ax)
                 : "b"(uint16_t{0}), "d"(static_cast<uint16_t>(row << 8 | column))
                 : "cc", "memory");
}

void ReadCell(uint8_t& character, uint8_t& attribute) {
    uint16_t ax = 0x0800;
    asm volatile("int $0x10" : "+a"(ax) : "b"(uint16_t{0}) : "cc", "memory");
    character = static_cast<uint8_t>(ax);
    attribute = static_cast<uint8_t>(ax >> 8);
}

void WriteCells(uint8_t character, uint8_t attribute, uint16_t count) {
    uint16_t ax = static_cast<uint16_t>(0x0900 | character);
    asm volatile("int $0x10" : "+a"(ax) : "b"(uint16_t{attribute}), "c"(count) : "cc", "memory");
}

}  // namespace platform::video
