#include "physfmt/console/screen_primitives.h"

#include "platform/dos_console.h"
#include "platform/video.h"

namespace physfmt::console {

void SetCursorCell(const uint8_t& row, const uint8_t& column) {
    platform::video::SetCursor(row, column);
}

void WriteText(const char* text) {
    platform::console::PrintText(text);
}

void WriteBlanks(const uint16_t& count) {
    // No blanks means no BIOS call, so that a count of 0 writes nothing
    // whatever a BIOS makes of CX = 0.
    if (count == 0) {
        return;
    }
    platform::video::WriteCells(' ', NormalAttribute, count);
}

// Rewrites the cell under the cursor with its own character and the attribute
// that `change` makes of the old one; the cursor does not move.
template <typename Change>
static void RewriteCell(Change change) {
    uint8_t character = 0;
    uint8_t attribute = 0;
    platform::video::ReadCell(character, attribute);
    platform::video::WriteCells(character, change(attribute), 1);
}

void CellReverse() {
    RewriteCell([](uint8_t old) { return static_cast<uint8_t>((old | 0x70) & 0xF8); });
}

void CellNormal() {
    RewriteCell([](uint8_t) { return NormalAttribute; });
}

}  // namespace physfmt::console
