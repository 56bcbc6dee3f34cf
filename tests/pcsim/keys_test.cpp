// Keys as the PC sees them: the names of --keys and the terminal's keys
// become the ASCII codes and scan codes of the PC keyboard.
#include <curses.h>
#include <gtest/gtest.h>

#include "pcsim/key_names.h"
#include "pcsim/terminal_keys.h"

namespace {

using sim::Key;

TEST(KeyList, NamesAreThePcKeysCodes) {
    std::vector<Key> keys;
    ASSERT_EQ(pcsim::ParseKeyList(
                  "Enter,Space,Esc,Backspace,Tab,Comma,Up,Down,Left,Right,Home,End,Ins,Del,"
                  "PgUp,PgDn,F1,F10,Break,!,~,e",
                  keys),
              "");
    const std::vector<Key> expected = {
        Key::Ascii(0x0D),    Key::Ascii(0x20),    Key::Ascii(0x1B),    Key::Ascii(0x08),
        Key::Ascii(0x09),    Key::Ascii(0x2C),    Key::Extended(0x48), Key::Extended(0x50),
        Key::Extended(0x4B), Key::Extended(0x4D), Key::Extended(0x47), Key::Extended(0x4F),
        Key::Extended(0x52), Key::Extended(0x53), Key::Extended(0x49), Key::Extended(0x51),
        Key::Extended(0x3B), Key::Extended(0x44), Key::Break(),        Key::Ascii('!'),
        Key::Ascii('~'),     Key::Ascii('e'),
    };
    EXPECT_EQ(keys, expected);
}

TEST(KeyList, ABadItemLeavesNoKeys) {
    for (const char* list : {"1,,2", "1,Bogus", ",", "Enter,"}) {
        std::vector<Key> keys;
        EXPECT_NE(pcsim::ParseKeyList(list, keys), "") << list;
        EXPECT_TRUE(keys.empty()) << list;
    }
}

TEST(TerminalKeys, BecomePcKeys) {
    struct Case {
        int code;
        bool functionKey;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {'a', false, Key::Ascii('a')},
        {3, false, Key::Break()},
        {'\r', false, Key::Ascii(0x0D)},
        {'\n', false, Key::Ascii(0x0D)},
        {127, false, Key::Ascii(0x08)},
        {27, false, Key::Ascii(0x1B)},
        {KEY_F(1), true, Key::Extended(0x3B)},
        {KEY_F(10), true, Key::Extended(0x44)},
        {KEY_F(11), true, std::nullopt},
        {KEY_DOWN, true, Key::Extended(0x50)},
        {KEY_NPAGE, true, Key::Extended(0x51)},
        {KEY_BACKSPACE, true, Key::Ascii(0x08)},
        {0xE9, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pcsim::TerminalKey(c.code, c.functionKey), c.key) << c.code;
}

}  // namespace
