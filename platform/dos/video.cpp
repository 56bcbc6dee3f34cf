// BIOS video services (int 10h), always on display page 0 (BH = 0).
#include "platform/video.h"

#include "platform/dos/registers.h"

namespace platform::video {

PLATFORM_DOS_SERVICE void SetCursor(uint8_t row, uint8_t column) {
    dos::Registers r;
    r.ah = 0x02;
    r.bh = 0;
    r.dh = row;
    r.dl = column;
    dos::Interrupt(0x10, r);
}

PLATFORM_DOS_SERVICE void ReadCell(uint8_t& character, uint8_t& attribute) {
    dos::Registers r;
    r.ah = 0x08;
    r.bh = 0;
    dos::Interrupt(0x10, r);
    character = r.al;
    attribute = r.ah;
}

PLATFORM_DOS_SERVICE void WriteCells(uint8_t character, uint8_t attribute, uint16_t count) {
    dos::Registers r;
    r.ah = 0x09;
    r.al = character;
    r.bh = 0;
    r.bl = attribute;
    r.cx = count;
    dos::Interrupt(0x10, r);
}

}  // namespace platform::video
