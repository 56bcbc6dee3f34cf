// How the command tail in the PSP becomes the one word, and what a wrong
// call prints.
#include <gtest/gtest.h>

#include "sim/model/program_segment_prefix.h"
#include "trailmod_machine.h"
#include "usage_text.h"

namespace trailmod_test {
namespace {

struct TailCase {
    const char* name;
    std::string tail;
    std::string output;
    int exitCode;
};

class CommandTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandTail, SplitsIntoOneWordOrShowsUsage) {
    const TailCase& c = GetParam();
    TrailmodSetup setup;
    setup.environment = WithPath("C:\\DOS");
    setup.tail = c.tail;
    TrailmodRun run = RunTrailmod(setup);
    EXPECT_EQ(run.Output(), c.output);
    EXPECT_EQ(run.ExitCode(), c.exitCode);
    EXPECT_EQ(run.outcome.end, sim::RunEnd::Exited);
}

const std::string Usage = UsageOutput;

INSTANTIATE_TEST_SUITE_P(
    Tails, CommandTail,
    ::testing::Values(TailCase{"NoWord", "", Usage, 1}, TailCase{"OnlyBlanks", "  \t ", Usage, 1},
                      TailCase{"TwoWords", " +A +B", Usage, 1},
                      TailCase{"BlankInsideDirectory", " +C:\\MY DIR", Usage, 1},
                      TailCase{"NoSign", " C:\\UTIL", Usage, 1},
                      TailCase{"SignLaterInWord", " C:\\+UTIL", Usage, 1},
                      TailCase{"BlanksAndTabAround", "  +C:\\UTIL\t", "PATH C:\\DOS;C:\\UTIL\r\n",
                               0},
                      TailCase{"TabsBetweenBlanks", "\t \t+X \t ", "PATH C:\\DOS;X\r\n", 0},
                      TailCase{"PlusInsideDirectory", " +A+B-C", "PATH C:\\DOS;A+B-C\r\n", 0},
                      TailCase{"LineFeedEndsTail", " +A\n +B", "PATH C:\\DOS;A\r\n", 0},
                      TailCase{"PlusAlonePassesEmptyDirectory", " +", "PATH C:\\DOS;\r\n", 0}),
    [](const ::testing::TestParamInfo<TailCase>& info) { return std::string(info.param.name); });

// The scan ignores the length byte and is bounded by the CR the program
// stores at FFh itself, whatever DOS left there.
TEST(CommandTail, ScanIgnoresLengthByteAndEndsAtOffsetFF) {
    TrailmodSetup setup;
    setup.environment = WithPath("C:\\DOS");
    TrailmodRun run = Load(setup);
    sim::ConventionalMemory& m = run.Dos().memory;
    uint16_t psp = run.Dos().program.psp;
    m.SetByte(psp, sim::psp::TailLength, 0);
    for (uint16_t at = sim::psp::Tail; at <= 0xFF; ++at) m.SetByte(psp, at, ' ');
    m.SetByte(psp, 0x81, '+');
    m.SetByte(psp, 0x82, 'A');
    m.SetByte(psp, 0xFF, 'X');                   // no CR anywhere in the tail
    m.SetByte(uint16_t(psp + 0x10), 0x00, 'Y');  // what follows the PSP
    Start(run);
    EXPECT_EQ(run.Output(), "PATH C:\\DOS;A\r\n");
    EXPECT_EQ(run.ExitCode(), 0);
}

TEST(CommandTail, WordOfAllTheTailsCharactersIsKept) {
    TrailmodSetup setup;
    std::string dir(125, 'D');
    setup.tail = "+" + dir;  // 126 characters, no leading blank
    TrailmodRun run = RunTrailmod(setup);
    // The whole word arrives: too long for the interpreter, not cut short.
    EXPECT_EQ(run.Output(), "Path too long ...\r\n");
    EXPECT_EQ(run.ExitCode(), 1);
}

TEST(Usage, NothingElseHappens) {
    TrailmodSetup setup;
    setup.environment = WithPath("C:\\DOS");
    setup.tail = " C:\\UTIL";
    TrailmodRun run = RunTrailmod(setup);
    EXPECT_EQ(run.Dos().interpreter.int2eCalls, 0u);
    EXPECT_TRUE(run.Dos().vectorReads.empty());
    EXPECT_TRUE(run.Dos().resizeCalls.empty());
}

}  // namespace
}  // namespace trailmod_test

namespace trailmod_test {
namespace {

// DOS 1 has no 4Ch: the program ends the old way, without an exit code.
TEST(ProgramEnd, ExitCodeOnlyFromDos2On) {
    for (const TrailmodBuild& build : Builds()) {
        SCOPED_TRACE(build.Name());
        for (uint8_t major : {uint8_t(1), uint8_t(2), uint8_t(5)}) {
            TrailmodSetup setup;
            setup.build = build;
            TrailmodRun run = Load(setup);
            run.Dos().majorVersion = major;
            Start(run);
            EXPECT_EQ(run.Output(), UsageOutput) << int(major);
            EXPECT_EQ(run.ExitCode(), major >= 2 ? 1 : 0) << int(major);
        }
    }
}

}  // namespace
}  // namespace trailmod_test
