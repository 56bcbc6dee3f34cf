// An environment block without its closing empty entry is read up to 32 KB
// and no further: an entry that the limit cuts keeps what lies before it.
#include <gtest/gtest.h>

#include "sim/model/program_segment_prefix.h"
#include "trailmod_machine.h"

namespace trailmod_test {
namespace {

constexpr uint16_t Limit = 0x8000;
constexpr uint16_t BlockParagraphs = 0x1100;  // room for the release to 64 KB of data

struct UnendedCase {
    const char* name;
    uint16_t entry;    // where the last entry starts; a NUL ends the one before
    std::string text;  // the last entry, running on past the limit
    std::string output;
};

class UnendedEnvironment : public ::testing::TestWithParam<UnendedCase> {};

TEST_P(UnendedEnvironment, ReadsNoFurtherThanTheLimit) {
    const UnendedCase& c = GetParam();
    for (const TrailmodBuild& build : Builds()) {
        SCOPED_TRACE(build.Name());
        TrailmodSetup setup;
        setup.build = build;
        setup.tail = sim::CommandTail({"+C:\\UTIL"});
        setup.memory = BlockParagraphs;
        TrailmodRun run = Load(setup);
        // A block of the program's own, above its memory, filled to the limit
        // with one long entry and without any closing empty one.
        sim::Dos& dos = run.Dos();
        const uint16_t environment = uint16_t(dos.program.psp + BlockParagraphs + 0x10);
        for (uint32_t at = 0; at < Limit + 0x100u; ++at)
            dos.memory.SetByte(environment, uint16_t(at), 'X');
        dos.memory.SetByte(environment, uint16_t(c.entry - 1), 0);
        for (size_t i = 0; i < c.text.size(); ++i)
            dos.memory.SetByte(environment, uint16_t(c.entry + i), uint8_t(c.text[i]));
        dos.memory.SetWord(dos.program.psp, sim::psp::Environment, environment);

        Start(run);
        EXPECT_EQ(run.Output(), c.output);
        EXPECT_EQ(run.ExitCode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, UnendedEnvironment,
    ::testing::Values(
        // The name itself runs past the limit: no PATH entry at all.
        UnendedCase{"PathNameCutByTheLimit", Limit - 3, "PATH=A", "PATH C:\\UTIL\r\n"},
        UnendedCase{"PathNameEndsAtTheLimit", Limit - 5, "PATH=A", "PATH C:\\UTIL\r\n"},
        // The value is what lies before the limit.
        UnendedCase{"PathValueCutByTheLimit", Limit - 8, "PATH=ABCDEF", "PATH ABC;C:\\UTIL\r\n"}),
    [](const ::testing::TestParamInfo<UnendedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trailmod_test
