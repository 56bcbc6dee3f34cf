#include "console/printer_output.h"

#include "console/screen_primitives.h"
#include "platform/printer.h"
#include "platform/video.h"

namespace console {

void PrinterChar(const uint8_t& character) { platform::printer::WriteChar(character); }

void CopyRowToPrinter(const uint8_t& row) {
    const uint8_t biosRow = static_cast<uint8_t>(row - 1);
    for (uint8_t column = 0; column < 80; ++column) {
        SetCursorCell(biosRow, column);
        uint8_t character = 0;
        uint8_t attribute = 0;
        platform::video::ReadCell(character, attribute);
        PrinterChar(character);
    }
    PrinterChar(0x0D);
    PrinterChar(0x0A);
}

}  // namespace console
