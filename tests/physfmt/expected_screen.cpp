#include "expected_screen.h"

#include <cstdio>
#include <sstream>

namespace physfmt_test {

ExpectedScreen::ExpectedScreen()
    : rows(25, std::string(80, ' ')), attributes(25, std::vector<uint8_t>(80, 0x07)) {}

ExpectedScreen& ExpectedScreen::Text(int row, int column, const std::string& text) {
    rows.at(row - 1).replace(column - 1, text.size(), text);
    return *this;
}

ExpectedScreen& ExpectedScreen::Bar(int row, int first, int last) {
    for (int column = first; column <= last; ++column) {
        uint8_t& attribute = attributes.at(row - 1).at(column - 1);
        attribute = static_cast<uint8_t>((attribute | 0x70) & 0xF8);
    }
    return *this;
}

ExpectedScreen& ExpectedScreen::Cursor(int row, int column) {
    cursorRow = row;
    cursorColumn = column;
    return *this;
}

std::string ExpectedScreen::RowAttributes(int row) const {
    std::string hex;
    for (uint8_t attribute : attributes.at(row - 1)) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", attribute);
        hex += pair;
    }
    return hex;
}

std::string DescribeDifferences(const ExpectedScreen& expected, const ScreenDump& actual) {
    if (!actual.valid) {
        return "no screen dump was written, or it is not in the dump format\n";
    }
    std::ostringstream out;
    for (int row = 1; row <= 25; ++row) {
        if (expected.RowText(row) != actual.rows[row - 1]) {
            out << "row " << row << " text\n  expected |" << expected.RowText(row)
                << "|\n  actual   |" << actual.rows[row - 1] << "|\n";
        }
        if (expected.RowAttributes(row) != actual.attributes[row - 1]) {
            out << "row " << row << " attributes\n  expected " << expected.RowAttributes(row)
                << "\n  actual   " << actual.attributes[row - 1] << "\n";
        }
    }
    if (expected.cursorRow != actual.cursorRow || expected.cursorColumn != actual.cursorColumn) {
        out << "cursor expected " << expected.cursorRow << "," << expected.cursorColumn
            << " actual " << actual.cursorRow << "," << actual.cursorColumn << "\n";
    }
    return out.str();
}

}  // namespace physfmt_test
