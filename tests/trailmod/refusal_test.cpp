// New lists the interpreter could not take as they are: too long for the
// command block, or holding characters that the command line would act on.
// Both are refused before any vector is read or memory given back.
#include <gtest/gtest.h>

#include "trailmod_machine.h"

namespace trailmod_test {
namespace {

struct RefusalCase {
    const char* name;
    std::string path;
    std::string tail;
    std::string message;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, PrintsMessageExitsOneHandsNothingOver) {
    const RefusalCase& c = GetParam();
    for (const TrailmodBuild& build : Builds()) {
        SCOPED_TRACE(build.Name());
        TrailmodSetup setup;
        setup.build = build;
        setup.environment = WithPath(c.path);
        setup.tail = c.tail;
        TrailmodRun run = RunTrailmod(setup);
        EXPECT_EQ(run.Output(), c.message + "\r\n");
        EXPECT_EQ(run.ExitCode(), 1);
        EXPECT_EQ(run.Dos().interpreter.int2eCalls, 0u);
        EXPECT_TRUE(run.Dos().vectorReads.empty());
        EXPECT_TRUE(run.Dos().vectorWrites.empty());
        EXPECT_TRUE(run.Dos().resizeCalls.empty());
        EXPECT_EQ(run.InterpreterPath(), std::optional<std::string>(c.path));
    }
}

const std::string TooLong = "Path too long ...";
const std::string Invalid = "Invalid character in path ...";
const std::string Letters72(72, 'D');

INSTANTIATE_TEST_SUITE_P(
    TooLong, Refusal,
    ::testing::Values(
        // 79 characters of command text.
        RefusalCase{"OneOverTheBlock", Letters72, " +D", TooLong},
        // Longer than the 200-byte command area as well: nothing is written
        // past it, and the list is not cut at an early semicolon instead.
        RefusalCase{"BeyondCommandArea", "A;" + std::string(250, 'B'), " -C", TooLong},
        RefusalCase{"AddBeyondCommandArea", std::string(190, 'B'), " +" + std::string(20, 'C'),
                    TooLong}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    InvalidCharacter, Refusal,
    ::testing::Values(RefusalCase{"InputRedirection", "C:\\DOS", " +A<B", Invalid},
                      RefusalCase{"OutputRedirection", "C:\\DOS", " +A>B", Invalid},
                      RefusalCase{"Pipe", "C:\\DOS", " +A|B", Invalid},
                      RefusalCase{"EqualsSign", "C:\\DOS", " +A=B", Invalid},
                      RefusalCase{"Comma", "C:\\DOS", " +A,B", Invalid},
                      RefusalCase{"ControlCharacter", "C:\\DOS",
                                  " +A\x01"
                                  "B",
                                  Invalid},
                      RefusalCase{"Delete", "C:\\DOS", " +A\x7F", Invalid},
                      RefusalCase{"BlankInKeptElement", "C:\\MY DIR", " +X", Invalid},
                      RefusalCase{"TabInKeptElement", "C:\\A\tB;C:\\DOS", " -C:\\DOS", Invalid},
                      RefusalCase{"EscapeInKeptElement", "C:\\\x1B;X", " -X", Invalid}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The new list is checked, not the current one, so a bad element can go.
TEST(Refusal, BadElementCanBeRemoved) {
    for (const TrailmodBuild& build : Builds()) {
        SCOPED_TRACE(build.Name());
        TrailmodSetup setup;
        setup.build = build;
        setup.environment = WithPath("C:\\DOS;A>NUL");
        setup.tail = sim::CommandTail({"-a>nul"});
        TrailmodRun run = RunTrailmod(setup);
        EXPECT_EQ(run.Output(), "PATH C:\\DOS\r\n");
        EXPECT_EQ(run.ExitCode(), 0);
        EXPECT_EQ(run.InterpreterPath(), std::optional<std::string>("C:\\DOS"));
    }
}

}  // namespace
}  // namespace trailmod_test
