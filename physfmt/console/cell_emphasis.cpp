#include "physfmt/console/cell_emphasis.h"

#include <stdint.h>

#include "platform/video.h"

namespace physfmt::console {

namespace {

void RewriteWithAttribute(uint8_t orBits, uint8_t andBits) {
    uint8_t character = 0;
    uint8_t attribute = 0;
    platform::video::ReadCell(character, attribute);
    platform::video::WriteCells(character, static_cast<uint8_t>((attribute | orBits) & andBits), 1);
}

}  // namespace

void CellBright() {
    RewriteWithAttribute(0x08, 0xFF);
}

void CellBlink() {
    RewriteWithAttribute(0x80, 0xFF);
}

void CellHidden() {
    RewriteWithAttribute(0x00, 0x88);
}

}  // namespace physfmt::console
