// DOS console output on the page: characters keep the cell's attribute, the
// cursor moves on, wraps and scrolls; control characters act as on DOS.
#include <gtest/gtest.h>

#include <string>

#include "sim/model/console_output.h"

namespace {

using sim::Cell;
using sim::TextPage;

struct Console {
    TextPage page;
    sim::ConsoleOutput output;
    void Write(const std::string& text) {
        for (char c : text) output.Put(page, uint8_t(c));
    }
    std::string Row(int row) const {
        std::string text;
        for (int c = 0; c < TextPage::Columns; ++c) text += char(page.At(row, c).character);
        return text;
    }
};

TEST(ConsoleOutput, CharacterKeepsTheCellsAttributeAndCursorMovesOn) {
    Console con;
    con.page.At(2, 5).attribute = 0x70;
    con.page.SetCursor(2, 5);
    con.Write("A");
    EXPECT_EQ(con.page.At(2, 5), (Cell{'A', 0x70}));
    EXPECT_EQ(con.page.CursorColumn(), 6);
}

TEST(ConsoleOutput, WrapsAtColumn80) {
    Console con;
    con.page.SetCursor(5, 79);
    con.Write("ab");
    EXPECT_EQ(con.page.At(5, 79).character, 'a');
    EXPECT_EQ(con.page.At(6, 0).character, 'b');
    EXPECT_EQ(con.page.CursorRow(), 6);
    EXPECT_EQ(con.page.CursorColumn(), 1);
}

TEST(ConsoleOutput, ScrollsAtTheBottomRowWithABlankNormalRow) {
    const std::string cases[] = {"\n", std::string(80, 'x')};  // line feed, and a wrap
    for (const std::string& text : cases) {
        Console con;
        con.page.At(0, 0).character = 'T';
        con.page.At(1, 0).character = 'S';
        con.page.At(24, 3) = Cell{'B', 0x4E};
        con.page.SetCursor(24, 0);
        con.Write(text);
        EXPECT_EQ(con.page.At(0, 0).character, 'S');
        EXPECT_EQ(con.page.At(23, 3), (Cell{text == "\n" ? uint8_t('B') : uint8_t('x'), 0x4E}));
        for (int c = 0; c < 80; ++c) EXPECT_EQ(con.page.At(24, c), (Cell{0x20, 0x07}));
        EXPECT_EQ(con.page.CursorRow(), 24);
        EXPECT_EQ(con.page.CursorColumn(), 0);
    }
}

TEST(ConsoleOutput, ControlCharacters) {
    struct Case {
        const char* name;
        std::string text;
        uint8_t startColumn, column, row;
        std::string rowText;  // first 12 cells of the starting row
    };
    const Case cases[] = {
        {"CR returns to column 0", "ab\r", 3, 0, 4, "   ab       "},
        {"LF keeps the column", "ab\n", 3, 5, 5, "   ab       "},
        {"BS moves back without erasing", "ab\b", 3, 4, 4, "   ab       "},
        {"BS at column 0 stays", "\b", 0, 0, 4, "            "},
        {"BEL writes nothing", "\a", 3, 3, 4, "            "},
        {"TAB blanks to the next multiple of 8", "x\ty", 0, 9, 4, "x       y   "},
        {"TAB on a tab stop goes a whole stop on", "\ty", 8, 17, 4, "            "},
        {"other control bytes are glyphs", std::string("\x01\x1b\x00", 3), 0, 3, 4,
         std::string("\x01\x1b\x00         ", 12)},
    };
    for (const Case& c : cases) {
        Console con;
        con.page.SetCursor(4, c.startColumn);
        con.Write(c.text);
        EXPECT_EQ(con.page.CursorColumn(), c.column) << c.name;
        EXPECT_EQ(con.page.CursorRow(), c.row) << c.name;
        EXPECT_EQ(con.Row(4).substr(0, 12), c.rowText) << c.name;
    }
}

TEST(ConsoleOutput, TabBlanksKeepTheirCellsAttributes) {
    Console con;
    con.page.At(0, 1).attribute = 0x70;
    con.page.At(0, 1).character = '#';
    con.Write("\t");
    EXPECT_EQ(con.page.At(0, 1), (Cell{' ', 0x70}));
}

TEST(ConsoleOutput, TabNearTheRowEndWraps) {
    Console con;
    con.page.SetCursor(0, 78);
    con.Write("\t");
    EXPECT_EQ(con.page.CursorRow(), 1);
    EXPECT_EQ(con.page.CursorColumn(), 0);
}

TEST(ConsoleOutput, BellIsCounted) {
    Console con;
    con.Write("\a\a");
    EXPECT_EQ(con.output.bells, 2u);
}

TEST(ConsoleOutput, OffPageCursorWritesNoCell) {
    Console con;
    con.page.SetCursor(255, 0);
    con.Write("hello");
    for (int r = 0; r < 25; ++r) EXPECT_EQ(con.Row(r), std::string(80, ' ')) << r;
}

}  // namespace
