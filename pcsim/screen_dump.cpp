#include "pcsim/screen_dump.h"

#include "pcsim/cp437.h"

namespace pcsim {

std::string ScreenDump(const sim::TextPage& page) {
    static const char HexDigits[] = "0123456789ABCDEF";
    std::string out;
    for (int row = 0; row < sim::TextPage::Rows; ++row) {
        for (int column = 0; column < sim::TextPage::Columns; ++column)
            out += Cp437Utf8(page.At(row, column).character);
        out += '\n';
    }
    out += "attributes\n";
    for (int row = 0; row < sim::TextPage::Rows; ++row) {
        for (int column = 0; column < sim::TextPage::Columns; ++column) {
            uint8_t a = page.At(row, column).attribute;
            out += HexDigits[a >> 4];
            out += HexDigits[a & 15];
        }
        out += '\n';
    }
    out += "cursor " + std::to_string(page.CursorRow() + 1) + "," +
           std::to_string(page.CursorColumn() + 1) + "\n";
    return out;
}

}  // namespace pcsim
