// DOS line input, the echoed key and the key-waiting test as the model
// serves them, and the library's wrappers over them.
#include <gtest/gtest.h>

#include "console/keyboard_input.h"
#include "console/positioned_text.h"
#include "forms_machine.h"
#include "platform/dos_console.h"

namespace {

using namespace console;
using forms_test::FormsMachine;

struct LineCase {
    const char* keys;
    uint8_t size;        // buffer[0]
    const char* stored;  // the characters from buffer[2], before the CR
    const char* row;     // row 1, columns 1 to 12, afterwards
    uint32_t bells;
    int cursorColumn;  // 0-based, on row 0 unless Esc moved on
};

TEST(DosLineInput, EditingKeysActAsDosDoesThem) {
    const LineCase cases[] = {
        {"1,2,3,Enter", 21, "123", "123         ", 0, 0},
        {"a,b,Backspace,c,Enter", 21, "ac", "ac          ", 0, 0},
        {"Backspace,Backspace,x,Enter", 21, "x", "x           ", 0, 0},
        // size 4 takes three characters; the fourth and fifth ring the bell
        {"1,2,3,4,5,Enter", 4, "123", "123         ", 2, 0},
        // size 1 leaves room for the carriage return only
        {"q,Enter", 1, "", "            ", 1, 0},
        // Backspace takes back every cell of a TAB's echo
        {"a,Tab,b,Backspace,Backspace,c,Enter", 21, "ac", "ac          ", 0, 0},
        {"a,Tab,b,Enter", 21, "a\tb", "a       b   ", 0, 0},
        // extended keys are taken whole and change nothing
        {"a,Left,F3,Ins,b,Enter", 21, "ab", "ab          ", 0, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.keys);
        FormsMachine pc;
        pc.Type(c.keys);
        uint8_t buffer[40];
        for (uint8_t& b : buffer) b = 0xEE;
        buffer[0] = c.size;
        pc.RunCalls([&] { platform::console::ReadLine(buffer); });
        const std::string stored(c.stored);
        EXPECT_EQ(buffer[1], stored.size());
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 2), stored.size()), stored);
        EXPECT_EQ(buffer[2 + stored.size()], 0x0D);
        EXPECT_EQ(buffer[3 + stored.size()], 0xEE);  // nothing written behind the CR
        EXPECT_EQ(pc.Text(1, 1, 12), c.row);
        EXPECT_EQ(pc.machine.console.bells, c.bells);
        EXPECT_EQ(pc.machine.screen.CursorColumn(), c.cursorColumn);  // Enter echoes CR only
        EXPECT_EQ(pc.machine.screen.CursorRow(), 0);
    }
}

TEST(DosLineInput, EscDropsTheLineAndGoesOnBelowItsStart) {
    FormsMachine pc;
    pc.Type("a,b,Esc,c,Enter");
    uint8_t buffer[23] = {21};
    pc.RunCalls([&] {
        MoveCursor(5, 11);
        platform::console::ReadLine(buffer);
    });
    EXPECT_EQ(buffer[1], 1);
    EXPECT_EQ(buffer[2], 'c');
    EXPECT_EQ(pc.Text(5, 11, 13), "ab\\");
    EXPECT_EQ(pc.Text(6, 1, 11), "          c");
}

TEST(DosLineInput, SizeZeroReturnsAtOnceWithoutReading) {
    FormsMachine pc;
    uint8_t buffer[4] = {0, 0x55, 0x66, 0x77};
    pc.RunCalls([&] { platform::console::ReadLine(buffer); });  // no key is there to read
    EXPECT_EQ(buffer[1], 0x55);
    EXPECT_EQ(buffer[2], 0x66);
}

TEST(DosLineInput, BreakEndsTheProgramWithCaret) {
    FormsMachine pc;
    pc.Type("1,2,Enter,Break");
    uint8_t buffer[23] = {21};
    const sim::RunOutcome outcome = pc.Run([&] {
        platform::console::ReadLine(buffer);
        platform::console::ReadLine(buffer);
    });
    EXPECT_EQ(outcome.end, sim::RunEnd::Break);
    // DOS looks for the break key before it echoes the closing carriage return
    EXPECT_EQ(pc.Text(1, 1, 4), "12^C");
}

TEST(ReadLine, StoresTheCountAndBlanksTheHeader) {
    FormsMachine pc;
    pc.Type("1,2,3,Enter");
    char buffer[23];
    for (char& b : buffer) b = ' ';
    uint8_t count = 99;
    pc.RunCalls([&] { ReadLine(buffer, 21, count); });
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::string(buffer, 6), "  123\r");
}

TEST(ReadLine, AcceptsSizeLessOneCharacters) {
    FormsMachine pc;
    pc.Type("1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,0,x,Enter");
    char buffer[23];
    uint8_t count = 0;
    pc.RunCalls([&] { ReadLine(buffer, 21, count); });
    EXPECT_EQ(count, 20);
    EXPECT_EQ(pc.machine.console.bells, 1u);
}

TEST(ReadLine, SizeZeroGivesCountZeroWhateverTheBufferHeld) {
    FormsMachine pc;
    char buffer[4] = {'x', 'y', 'z', 'w'};  // DOS would leave 'y' as the count
    uint8_t count = 7;
    pc.RunCalls([&] { ReadLine(buffer, 0, count); });
    EXPECT_EQ(count, 0);
    EXPECT_EQ(std::string(buffer, 4), "  zw");
}

TEST(KeyInput, ReadKeyEchoEchoesAndKeyWaitingSaysOne) {
    FormsMachine pc;
    pc.Type("k,F1");
    uint8_t before = 9, key = 0, extendedFirst = 9, extendedSecond = 0, after = 9;
    pc.RunCalls([&] {
        KeyWaiting(before);
        ReadKeyEcho(key);
        ReadKeyEcho(extendedFirst);
        KeyWaiting(after);  // the scan code is still to come
        ReadKeyEcho(extendedSecond);
    });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(key, 'k');
    EXPECT_EQ(extendedFirst, 0);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(extendedSecond, 0x3B);
    EXPECT_EQ(pc.At(1, 1).character, 'k');
    uint8_t none = 9;
    pc.RunCalls([&] { KeyWaiting(none); });
    EXPECT_EQ(none, 0);
}

}  // namespace
