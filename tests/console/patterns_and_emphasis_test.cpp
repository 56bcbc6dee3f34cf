// Data patterns from the keyboard, span and cell emphasis, and the printer.
#include <gtest/gtest.h>

#include <string>

#include "console/cell_emphasis.h"
#include "console/data_patterns.h"
#include "console/positioned_text.h"
#include "console/printer_output.h"
#include "console/span_emphasis.h"
#include "forms_machine.h"

namespace {

using namespace console;
using forms_test::FormsMachine;

struct PatternCase {
    const char* keys;
    const char* text;       // starts as "--" or "----"
    uint8_t first, second;  // the value; starts as 11h (11h)
    int16_t flag;           // starts as 7
    const char* shown;      // the field's 5 cells afterwards
};

TEST(EnterBytePattern, DigitsPresetsAndEditingKeys) {
    const PatternCase cases[] = {
        {"3,c", "3c", 0x3C, 0, 0, "3c   "},
        {"3,Backspace,7,F", "7F", 0x7F, 0, 0, "7F   "},
        {"3,y", "B6", 0xB6, 0, 0, "3    "},
        {"3,Enter", "--", 0x11, 0, 7, "3    "},
        {"r", "RN", 0x11, 0, 1, "     "},
        {"X", "AA", 0xAA, 0, 0, "     "},
        {"z", "FF", 0xFF, 0, 0, "     "},
        {"Ins", "RN", 0x11, 0, 1, "     "},  // its scan code 52h is an R
        {"Backspace,G,-,Up,0,0", "00", 0x00, 0, 0,
         "00   "},  // Up's scan code 48h is no key of its own
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.keys);
        FormsMachine pc;
        pc.Fill('~', 0x1E);
        pc.Type(c.keys);
        char text[2] = {'-', '-'};
        uint8_t byte = 0x11;
        int16_t flag = 7;
        pc.RunCalls([&] { EnterBytePattern(6, 40, text, byte, flag); });
        EXPECT_EQ(std::string(text, 2), c.text);
        EXPECT_EQ(byte, c.first);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(pc.Text(6, 40, 45), std::string(c.shown) + "~");
        EXPECT_TRUE(pc.machine.keyboard.Empty());
    }
}

TEST(EnterWordPattern, FourDigitsOrAPreset) {
    const PatternCase cases[] = {
        {"1,2,3,4", "1234", 0x12, 0x34, 0, "1234 "},
        {"z", "FFFF", 0xFF, 0xFF, 0, "     "},
        {"a,b,Y", "B6D9", 0xB6, 0xD9, 0, "ab   "},
        {"R", "RNDM", 0x11, 0x11, 1, "     "},
        {"d,e,Backspace,Backspace,Backspace,0,f,F,0", "0fF0", 0x0F, 0xF0, 0, "0fF0 "},
        {"1,2,3,Enter", "----", 0x11, 0x11, 7, "123  "},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.keys);
        FormsMachine pc;
        pc.Fill('~', 0x1E);
        pc.Type(c.keys);
        char text[4] = {'-', '-', '-', '-'};
        uint8_t bytes[2] = {0x11, 0x11};
        int16_t flag = 7;
        pc.RunCalls([&] { EnterWordPattern(6, 40, text, bytes, flag); });
        EXPECT_EQ(std::string(text, 4), c.text);
        EXPECT_EQ(bytes[0], c.first);
        EXPECT_EQ(bytes[1], c.second);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(pc.Text(6, 40, 45), std::string(c.shown) + "~");
    }
}

TEST(SetWordPattern, TakesTheSourceTextAndItsBytes) {
    struct Case {
        const char* source;
        uint8_t first, second;
    };
    for (const Case& c :
         {Case{"B6D9", 0xB6, 0xD9}, Case{"RNDM", 0x00, 0xD0}, Case{"a1:F", 0xA1, 0x0F}}) {
        char text[4] = {};
        uint8_t bytes[2] = {0x55, 0x55};
        const char source[4] = {c.source[0], c.source[1], c.source[2], c.source[3]};
        SetWordPattern(text, bytes, source);
        EXPECT_EQ(std::string(text, 4), c.source);
        EXPECT_EQ(bytes[0], c.first) << c.source;
        EXPECT_EQ(bytes[1], c.second) << c.source;
    }
}

TEST(Emphasis, SpansSetTheirBitsAndKeepTheCharacters) {
    struct Case {
        void (*span)(const int16_t&, const int16_t&, const int16_t&);
        uint8_t before, after;
    };
    const Case cases[] = {
        {BrightSpan, 0x07, 0x0F}, {BrightSpan, 0x70, 0x78}, {BlinkSpan, 0x07, 0x87},
        {BlinkSpan, 0x87, 0x87},  {HiddenSpan, 0x07, 0x00}, {HiddenSpan, 0x70, 0x00},
        {HiddenSpan, 0x0F, 0x08}, {HiddenSpan, 0x8F, 0x88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.before) << " -> " << int(c.after));
        FormsMachine pc;
        pc.Fill('q', c.before);
        pc.RunCalls([&] {
            c.span(3, 10, 12);
            c.span(4, 20, 20);
            c.span(5, 30, 29);
        });
        for (int column = 9; column <= 13; ++column) {
            const bool inside = column >= 10 && column <= 12;
            EXPECT_EQ(pc.At(3, column).attribute, inside ? c.after : c.before) << column;
            EXPECT_EQ(pc.At(3, column).character, 'q');
        }
        EXPECT_EQ(pc.At(4, 20).attribute, c.after);
        EXPECT_EQ(pc.At(4, 21).attribute, c.before);
        EXPECT_EQ(pc.At(5, 29).attribute, c.before);
        EXPECT_EQ(pc.At(5, 30).attribute, c.before);
        EXPECT_EQ(pc.machine.screen.CursorRow(), 3);  // the empty span did not move it from (4, 20)
        EXPECT_EQ(pc.machine.screen.CursorColumn(), 19);
    }
}

TEST(Emphasis, NormalSpanBringsHiddenCellsBack) {
    FormsMachine pc;
    pc.Fill('q', 0x8F);
    pc.RunCalls([] {
        HiddenSpan(1, 1, 80);
        NormalSpan(1, 1, 80);
    });
    for (int column = 1; column <= 80; ++column) EXPECT_EQ(pc.At(1, column).attribute, 0x07);
}

TEST(Emphasis, CellOperationsChangeOnlyTheCellUnderTheCursor) {
    FormsMachine pc;
    pc.Fill('q', 0x70);
    pc.RunCalls([] {
        MoveCursor(2, 2);
        CellBright();
        MoveCursor(2, 3);
        CellBlink();
        MoveCursor(2, 4);
        CellHidden();
    });
    EXPECT_EQ(pc.At(2, 1).attribute, 0x70);
    EXPECT_EQ(pc.At(2, 2).attribute, 0x78);
    EXPECT_EQ(pc.At(2, 3).attribute, 0xF0);
    EXPECT_EQ(pc.At(2, 4).attribute, 0x00);
    EXPECT_EQ(pc.At(2, 5).attribute, 0x70);
    EXPECT_EQ(pc.machine.screen.CursorColumn(), 3);
}

TEST(Printer, TakesCharactersAndWholeRows) {
    FormsMachine printed;
    printed.machine.screen.At(0, 0) = {'T', 0x70};
    printed.machine.screen.At(0, 79) = {'Z', 0x07};
    printed.machine.screen.At(24, 0) = {'B', 0x07};
    printed.RunCalls([] {
        PrinterChar('x');
        CopyRowToPrinter(1);
        CopyRowToPrinter(25);
    });
    const std::string first = "T" + std::string(78, ' ') + "Z\r\n";
    const std::string last = "B" + std::string(79, ' ') + "\r\n";
    EXPECT_EQ(printed.Printed(), "x" + first + last);
    EXPECT_EQ(printed.machine.screen.CursorRow(), 24);
    EXPECT_EQ(printed.machine.screen.CursorColumn(), 79);
}

}  // namespace
