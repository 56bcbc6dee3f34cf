// DOS console services and the ends of a program run: keys without echo,
// extended keys as two reads, the break key, a script used up, DOS 4Ch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_console.h"
#include "platform/dos_process.h"
#include "sim/model/machine.h"

namespace {

using sim::Key;
using sim::RunEnd;

std::string Row(const sim::Machine& m, int row) {
    std::string text;
    for (int c = 0; c < sim::TextPage::Columns; ++c) text += char(m.screen.At(row, c).character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(DosConsole, ReadDeliversAsciiAndExtendedKeysInTwoReads) {
    sim::Machine m;
    m.keyboard.Type(Key::Ascii('e'));
    m.keyboard.Type(Key::Extended(0x48));
    m.keyboard.Type(Key::Ascii('\r'));
    std::vector<uint8_t> bytes;
    sim::RunOutcome outcome = sim::RunProgram(m, [&] {
        for (int i = 0; i < 4; ++i) bytes.push_back(platform::console::ReadKeyNoEcho());
    });
    EXPECT_EQ(outcome.end, RunEnd::Returned);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'e', 0x00, 0x48, '\r'}));
    EXPECT_EQ(Row(m, 0), "");  // no echo
}

TEST(DosConsole, ReadWithNoKeyLeftEndsTheRunAsKeysUsedUp) {
    sim::Machine m;
    m.keyboard.Type(Key::Ascii('1'));
    int reads = 0;
    sim::RunOutcome outcome = sim::RunProgram(m, [&] {
        for (;;) {
            platform::console::ReadKeyNoEcho();
            ++reads;
        }
    });
    EXPECT_EQ(outcome.end, RunEnd::KeysUsedUp);
    EXPECT_EQ(reads, 1);
}

TEST(DosConsole, KeySourceIsAskedWhenTheQueueIsEmpty) {
    sim::Machine m;
    std::vector<bool> waits;
    m.keyboard.SetSource([&](bool wait) -> std::optional<Key> {
        waits.push_back(wait);
        if (!wait) return std::nullopt;
        return Key::Ascii('k');
    });
    uint8_t key = 0;
    sim::RunProgram(m, [&] {
        platform::console::WriteChar('a');
        key = platform::console::ReadKeyNoEcho();
    });
    EXPECT_EQ(key, 'k');
    EXPECT_EQ(waits, (std::vector<bool>{false, true}));
}

TEST(DosConsole, BreakDuringAReadWritesCaretCAndEndsWithCodeZero) {
    sim::Machine m;
    m.keyboard.Type(Key::Break());
    bool after = false;
    m.screen.SetCursor(20, 48);
    sim::RunOutcome outcome = sim::RunProgram(m, [&] {
        platform::console::ReadKeyNoEcho();
        after = true;
    });
    EXPECT_EQ(outcome.end, RunEnd::Break);
    EXPECT_EQ(outcome.returnCode, 0);
    EXPECT_FALSE(after);
    EXPECT_EQ(Row(m, 20), std::string(48, ' ') + "^C");
    EXPECT_EQ(m.screen.CursorRow(), 21);
    EXPECT_EQ(m.screen.CursorColumn(), 0);
}

TEST(DosConsole, BreakWaitingIsSeenByConsoleOutputBeforeTheCharacter) {
    sim::Machine m;
    m.keyboard.Type(Key::Break());
    sim::RunOutcome outcome = sim::RunProgram(m, [] { platform::console::PrintText("HELLO$"); });
    EXPECT_EQ(outcome.end, RunEnd::Break);
    EXPECT_EQ(Row(m, 0), "^C");
}

TEST(DosConsole, OutputLeavesOrdinaryKeysWaiting) {
    sim::Machine m;
    m.keyboard.Type(Key::Ascii('x'));
    m.keyboard.Type(Key::Break());
    sim::RunOutcome outcome = sim::RunProgram(m, [] { platform::console::PrintText("ok$"); });
    EXPECT_EQ(outcome.end, RunEnd::Returned);
    EXPECT_EQ(Row(m, 0), "ok");
    EXPECT_EQ(m.keyboard.Waiting(), 2u);
}

TEST(DosConsole, PrintTextStopsAtDollarAndActsOnControls) {
    sim::Machine m;
    sim::RunProgram(m, [] { platform::console::PrintText("ab\r\nc$de"); });
    EXPECT_EQ(Row(m, 0), "ab");
    EXPECT_EQ(Row(m, 1), "c");
}

TEST(DosConsole, PrintTextWithoutDollarStopsAtItsLimit) {
    sim::Machine m;
    const uint8_t text[3] = {'a', 'b', 'c'};
    sim::RunProgram(m, [&] { sim::dos_2109(m, text, sizeof text); });
    EXPECT_EQ(Row(m, 0), "abc");
}

// 02h, 09h and the interpreter's own output all go to standard output: the
// console, or once redirected only the captured bytes, as "> FILE" would.
struct StandardOutputCase {
    const char* name;
    bool redirected;
    std::string row0, row1;  // the page afterwards
    std::string captured;
};

class StandardOutputOf : public testing::TestWithParam<StandardOutputCase> {};

TEST_P(StandardOutputOf, CharacterTextAndInterpreterGoWhereItPoints) {
    const StandardOutputCase& c = GetParam();
    sim::Machine m;
    sim::StartPrimaryInterpreter(m.dos, {"COMSPEC=C:\\COMMAND.COM"});
    m.dos.standardOutput.redirected = c.redirected;
    sim::RunProgram(m, [&] {
        platform::console::WriteChar('a');
        platform::console::PrintText("b\r\n$");
        m.dos.interpreter.Execute(m.dos, "PATH");
    });
    EXPECT_EQ(Row(m, 0), c.row0);
    EXPECT_EQ(Row(m, 1), c.row1);
    EXPECT_EQ(m.dos.standardOutput.captured, c.captured);
}

INSTANTIATE_TEST_SUITE_P(Targets, StandardOutputOf,
                         testing::Values(StandardOutputCase{"Console", false, "ab", "No Path", ""},
                                         StandardOutputCase{"Redirected", true, "", "",
                                                            "ab\r\nNo Path\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramRun, EndsReportTheirReturnCodes) {
    sim::Machine m;
    EXPECT_EQ(sim::RunProgram(m, [] {}).end, RunEnd::Returned);
    sim::RunOutcome exited = sim::RunProgram(m, [] { platform::process::Exit(2); });
    EXPECT_EQ(exited.end, RunEnd::Exited);
    EXPECT_EQ(exited.returnCode, 2);
    // The machine can run again after a program ended from inside.
    EXPECT_EQ(sim::RunProgram(m, [] {}).end, RunEnd::Returned);
}

}  // namespace
