#include "console/screen_primitives.h"

#include "platform/dos_console.h"

namespace console {

void SetCursorCell(const uint8_t& row, const uint8_t& column) {
    platform::video::SetCursor(row, column);
}

void WriteText(const char* text) { platform::console::PrintText(text); }

void WriteBlanks(const uint16_t& count) {
    // No blanks means no BIOS call, so that a count of 0 writes nothing
    // whatever a BIOS makes of CX = 0.
    if (count == 0) {
        return;
    }
    platform::video::WriteCells(' ', NormalAttribute, count);
}

// Background 7 and foreground 0; intensity and blink stay.
void CellReverse() { RewriteCellAttribute(0x88, 0x70); }

void CellNormal() { RewriteCellAttribute(0x00, NormalAttribute); }

}  // namespace console
