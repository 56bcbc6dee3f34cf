// The entry fields end to end through the model's keyboard and page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "console/entry_fields.h"
#include "forms_machine.h"

namespace {

using namespace console;
using forms_test::FormsMachine;

struct RealCase {
    const char* keys;
    float low, high;
    int16_t width;
    float value;  // after the call; the value starts at -7
    int16_t accepted;
};

TEST(EnterReal, TakesWhatTheSyntaxAndTheBoundsAllow) {
    const RealCase cases[] = {
        {"1,2,.,5,Enter", 0, 100, 6, 12.5f, 1},
        {"1,5,0,Enter,7,Enter", 0, 100, 6, 7.0f, 1},  // 150 out of bounds
        {"1,E,2,Enter", 0, 100, 6, 100.0f, 1},        // bounds inclusive
        {"1,.,0,e,2,Enter", 0, 100, 6, 100.0f, 1},
        {"1,.,5,+,1,Enter", 0, 100, 6, 15.0f, 1},
        {"1,D,-,1,Enter", 0, 100, 6, 0.1f, 1},
        {"a,b,c,Enter,0,Enter", 0, 100, 6, 0.0f, 1},
        {"Space,Space,Space,Enter", 0, 100, 6, 0.0f, 1},  // blanks only read as 0
        {"Enter", 0, 100, 6, -7.0f, 0},                   // empty line: value kept
        {"1,0,0,.,0,0,0,0,1,Enter,Enter", 0, 100, 9, -7.0f, 0},
        {"1,2,3,4,5,6,7,.,8,Enter", 0, 1e7f, 9, 1234567.8f, 1},
        {"1,E,9,9,Enter,-,0,Enter", -1, 1, 6, -0.0f, 1},  // beyond a float: read again
        {"1,.,.,Enter,.,5,Enter", 0, 1, 6, 0.5f, 1},
        {"1,2,3,4,5,6,7,Enter", 0, 1e7f, 6, 123456.0f, 1},  // the seventh key rang the bell
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.keys);
        FormsMachine pc;
        pc.Type(c.keys);
        float value = -7.0f;
        int16_t accepted = 9;
        pc.RunCalls([&] { EnterReal(4, 30, value, c.low, c.high, c.width, accepted); });
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_TRUE(pc.machine.keyboard.Empty());  // every line typed was read, none more wanted
    }
}

TEST(EnterReal, ARejectedEntryIsErasedAndTheAcceptedOneStaysAsTyped) {
    FormsMachine pc;
    pc.Fill('~', 0x1E);
    pc.Type("1,5,0,Enter,0,1,2,Enter");
    float value = 0;
    int16_t accepted = 0;
    pc.RunCalls([&] { EnterReal(4, 30, value, 0.0f, 100.0f, 6, accepted); });
    EXPECT_EQ(value, 12.0f);
    EXPECT_EQ(pc.Text(4, 29, 36), "~012   ~");
    EXPECT_EQ(pc.At(4, 30).attribute, 0x07);
    EXPECT_EQ(pc.machine.screen.CursorColumn(), 0);  // Enter echoes a carriage return
}

TEST(EnterReal, SizesAndBoundsThatRuleOutAnyEntryReadNothing) {
    struct Case {
        float low, high;
        int16_t width;
    };
    const Case cases[] = {{5, 5, 6},   {6, 5, 6},    {0, 100, 10},
                          {0, 100, 0}, {0, 100, -1}, {0, 100, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " w" << c.width);
        FormsMachine pc;
        pc.Fill('~', 0x1E);
        pc.Type("1,Enter");
        float value = -7;
        int16_t accepted = 9;
        pc.RunCalls([&] { EnterReal(4, 30, value, c.low, c.high, c.width, accepted); });
        EXPECT_EQ(accepted, 0);
        EXPECT_EQ(value, -7);
        EXPECT_EQ(pc.machine.keyboard.Waiting(), 2u);
        EXPECT_EQ(pc.At(4, 30).character, '~');
    }
}

struct IntegerCase {
    const char* keys;
    int16_t width;
    int16_t value;  // starts at 99
    int16_t accepted;
};

TEST(EnterInteger, TakesSignedWholeNumbersWithinTheBounds) {
    const IntegerCase cases[] = {
        {"-,4,2,Enter", 5, -42, 1},
        {"4,Space,2,Enter", 5, 42, 1},
        {"+,7,Enter", 5, 7, 1},
        {"1,.,5,Enter,1,0,1,Enter,-,1,0,0,Enter", 5, -100, 1},
        {"3,2,7,6,8,Enter,1,0,0,Enter", 5, 100, 1},
        {"9,9,9,9,9,Enter,Enter", 5, 99, 0},
        {"Space,Enter", 5, 0, 1},
        {"+,Enter,-,Enter,0,0,0,0,5,Enter", 5, 5, 1},
        {"1,Enter", 6, 99, 0},  // too wide: nothing read, the keys stay
        {"1,Enter", 0, 99, 0},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.keys);
        FormsMachine pc;
        pc.Type(c.keys);
        int16_t value = 99;
        int16_t accepted = 9;
        pc.RunCalls([&] { EnterInteger(4, 30, value, -100, 100, c.width, accepted); });
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(pc.machine.keyboard.Empty(), c.width >= 1 && c.width <= 5);
    }
}

TEST(EnterInteger, TheWholeRangeOfSixteenBitsIsAdmissible) {
    FormsMachine pc;
    pc.Type("-,3,2,7,6,8,Enter");
    int16_t value = 0, accepted = 0;
    // A width of 5 cannot hold -32768: the bell rings at the sixth key.
    pc.RunCalls([&] { EnterInteger(4, 30, value, -32768, 32767, 5, accepted); });
    EXPECT_EQ(value, -3276);
    EXPECT_EQ(pc.machine.console.bells, 1u);
}

const char Hello[20] = {'H', 'E', 'L', 'L', 'O', '$', ' ', ' ', ' ', ' ',
                        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

TEST(EnterText, StoresTheTextWithItsDollarAndShowsIt) {
    FormsMachine pc;
    pc.Fill('~', 0x1E);
    pc.Type("H,E,L,L,O,Enter");
    char text[20];
    for (char& c : text) c = '#';
    pc.RunCalls([&] { EnterText(10, 5, text, 20); });
    EXPECT_EQ(std::string(text, 20), std::string(Hello, 20));
    EXPECT_EQ(pc.Text(10, 4, 24), "~HELLO              ~");  // 19 cells blanked from column 5
    EXPECT_EQ(pc.At(10, 23).attribute, 0x07);
    EXPECT_EQ(pc.At(10, 24).attribute, 0x1E);
}

TEST(EnterText, TakesAtMostLengthLessTwoCharacters) {
    FormsMachine pc;
    pc.Type("1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,Enter");
    char text[20];
    pc.RunCalls([&] { EnterText(10, 5, text, 20); });
    EXPECT_EQ(std::string(text, 20), "123456789012345678$ ");
    EXPECT_EQ(pc.machine.console.bells, 1u);
}

TEST(EnterText, AnEmptyLineShowsTheOldTextAgain) {
    FormsMachine pc;
    pc.Fill('~', 0x1E);
    pc.Type("Enter,x,Enter");
    char text[20];
    std::copy(Hello, Hello + 20, text);
    pc.RunCalls([&] {
        EnterText(10, 5, text, 20);
        EnterText(11, 5, text, 2);  // room for no character: the x rings the bell
    });
    EXPECT_EQ(std::string(text, 20), std::string(Hello, 20));
    EXPECT_EQ(pc.Text(10, 5, 10), "HELLO ");
    EXPECT_EQ(pc.Text(11, 5, 10), "HELLO~");
    EXPECT_EQ(pc.machine.console.bells, 1u);
}

TEST(EnterText, LengthsWithoutRoomOrBeyondTheTextChangeNothing) {
    for (int16_t length : {21, 1, 0, -1, -300}) {
        SCOPED_TRACE(length);
        FormsMachine pc;
        pc.Fill('~', 0x1E);
        pc.Type("A,Enter");
        char text[20];
        std::copy(Hello, Hello + 20, text);
        pc.RunCalls([&] { EnterText(10, 5, text, length); });
        EXPECT_EQ(std::string(text, 20), std::string(Hello, 20));
        EXPECT_EQ(pc.Text(10, 5, 9), "~~~~~");
        EXPECT_EQ(pc.machine.keyboard.Waiting(), 2u);
    }
}

TEST(EnterText, AnOldTextWithoutDollarShowsNoMoreThanItsTwentyCharacters) {
    FormsMachine pc;
    pc.Fill('~', 0x1E);
    pc.Type("Enter");
    char text[20];
    for (char& c : text) c = 'z';
    pc.RunCalls([&] { EnterText(10, 5, text, 20); });
    EXPECT_EQ(pc.Text(10, 4, 25), "~" + std::string(20, 'z') + "~");
}

}  // namespace
