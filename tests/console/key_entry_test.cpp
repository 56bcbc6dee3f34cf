// One-key entry: each key's code, its echo at the cursor, and extended keys
// read whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_entry.h"
#include "sim/model/machine.h"

namespace {

using console::KeyCode;
using console::ReadKeyCode;
using sim::Key;

struct KeyCase {
    const char* name;
    Key key;
    KeyCode code;
    char echo;  // 0: nothing echoed, the cursor stays
};

const KeyCase Cases[] = {
    {"Seven", Key::Ascii('7'), 7, '7'},         {"One", Key::Ascii('1'), 1, '1'},
    {"Nine", Key::Ascii('9'), 9, '9'},          {"ZeroEchoesBlank", Key::Ascii('0'), 0, ' '},
    {"UpperE", Key::Ascii('E'), 14, 'E'},       {"LowerEEchoesUpper", Key::Ascii('e'), 14, 'E'},
    {"UpperA", Key::Ascii('A'), 10, 'A'},       {"LowerZ", Key::Ascii('z'), 35, 'Z'},
    {"Enter", Key::Ascii('\r'), 44, ' '},       {"Blank", Key::Ascii(' '), 45, ' '},
    {"Minus", Key::Ascii('-'), 46, ' '},        {"Plus", Key::Ascii('+'), 47, ' '},
    {"Star", Key::Ascii('*'), 0, ' '},          {"Escape", Key::Ascii(0x1B), 0, ' '},
    {"Backspace", Key::Ascii(0x08), 0, ' '},    {"AtSignBeforeA", Key::Ascii('@'), 0, ' '},
    {"BracketAfterZ", Key::Ascii('['), 0, ' '}, {"HighByte", Key::Ascii(0xE1), 0, ' '},
    {"DownArrow", Key::Extended(0x50), 40, 0},  {"UpArrow", Key::Extended(0x48), 41, 0},
    {"LeftArrow", Key::Extended(0x4B), 42, 0},  {"RightArrow", Key::Extended(0x4D), 43, 0},
    {"F1", Key::Extended(0x3B), 51, 0},         {"F10", Key::Extended(0x44), 60, 0},
    {"Home", Key::Extended(0x47), 0, 0},        {"End", Key::Extended(0x4F), 0, 0},
    {"F11", Key::Extended(0x85), 0, 0},         {"ScanCodeOfLetterP", Key::Extended(0x19), 0, 0},
};

class KeyEntry : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyEntry, GivesItsCodeAndEchoesAtTheCursorKeepingTheAttribute) {
    const KeyCase& c = GetParam();
    sim::Machine machine;
    machine.screen.At(20, 48) = sim::Cell{'.', 0x70};
    machine.screen.SetCursor(20, 48);
    machine.keyboard.Type(c.key);
    KeyCode code = -1;
    const sim::RunOutcome outcome = sim::RunProgram(machine, [&] { ReadKeyCode(code); });
    ASSERT_EQ(outcome.end, sim::RunEnd::Returned) << outcome.message;
    EXPECT_EQ(code, c.code);
    if (c.echo != 0) {
        EXPECT_EQ(machine.screen.At(20, 48), (sim::Cell{static_cast<uint8_t>(c.echo), 0x70}));
        EXPECT_EQ(machine.screen.CursorColumn(), 49);
    } else {
        EXPECT_EQ(machine.screen.At(20, 48), (sim::Cell{'.', 0x70}));
        EXPECT_EQ(machine.screen.CursorColumn(), 48);
    }
    EXPECT_EQ(machine.screen.CursorRow(), 20);
    EXPECT_TRUE(machine.keyboard.Empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyEntry, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return info.param.name;
                         });

TEST(KeyEntrySequence, AnExtendedKeyIsConsumedWholeSoTheNextReadTakesTheNextKey) {
    sim::Machine machine;
    machine.keyboard.Type(Key::Extended(0x48));
    machine.keyboard.Type(Key::Ascii('a'));
    std::vector<KeyCode> codes;
    const sim::RunOutcome outcome = sim::RunProgram(machine, [&] {
        for (int i = 0; i < 2; ++i) {
            KeyCode code = -1;
            ReadKeyCode(code);
            codes.push_back(code);
        }
    });
    ASSERT_EQ(outcome.end, sim::RunEnd::Returned) << outcome.message;
    EXPECT_EQ(codes, (std::vector<KeyCode>{41, 10}));
}

TEST(KeyEntrySequence, AReadAfterTheLastKeyWaitsForANewOne) {
    sim::Machine machine;
    machine.keyboard.Type(Key::Extended(0x50));
    const sim::RunOutcome outcome = sim::RunProgram(machine, [] {
        KeyCode code = 0;
        ReadKeyCode(code);
        ReadKeyCode(code);
    });
    EXPECT_EQ(outcome.end, sim::RunEnd::KeysUsedUp);
}

TEST(KeyEntrySequence, TheBreakKeyEndsTheProgramDuringTheRead) {
    sim::Machine machine;
    machine.keyboard.Type(Key::Break());
    bool returned = false;
    const sim::RunOutcome outcome = sim::RunProgram(machine, [&] {
        KeyCode code = 0;
        ReadKeyCode(code);
        returned = true;
    });
    EXPECT_EQ(outcome.end, sim::RunEnd::Break);
    EXPECT_EQ(outcome.returnCode, 0);
    EXPECT_FALSE(returned);
}

}  // namespace
