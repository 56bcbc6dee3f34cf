// Reporting success only when the change can have happened: after the call
// the primary interpreter's own environment tells whether it took the list.
#include <gtest/gtest.h>

#include "sim/model/program_segment_prefix.h"
#include "trailmod_machine.h"

namespace trailmod_test {
namespace {

constexpr const char* NoPath = nullptr;
const std::string NotChanged = "Path not changed by the command interpreter ...\r\n";

struct CheckCase {
    const char* name;
    sim::InterpreterConfig interpreter;
    std::vector<std::string> environment;
    std::string word;
    bool parentIsSecondary;
    std::string output;
    int exitCode;
    const char* interpreterPath;  // afterwards
};

class InterpreterCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(InterpreterCheck, ReportsWhatTheInterpreterHolds) {
    const CheckCase& c = GetParam();
    for (const TrailmodBuild& build : Builds()) {
        SCOPED_TRACE(build.Name());
        TrailmodSetup setup;
        setup.build = build;
        setup.environment = c.environment;
        setup.tail = sim::CommandTail({c.word});
        setup.interpreter = c.interpreter;
        TrailmodRun run = Load(setup);
        if (c.parentIsSecondary) {
            // Started from another interpreter: its PSP names a parent of its own.
            run.Dos().memory.SetWord(run.Dos().interpreter.psp, sim::psp::Parent, 0x0123);
        }
        Start(run);
        EXPECT_EQ(run.Output(), c.output);
        EXPECT_EQ(run.ExitCode(), c.exitCode);
        if (c.interpreterPath == NoPath)
            EXPECT_EQ(run.InterpreterPath(), std::nullopt);
        else
            EXPECT_EQ(run.InterpreterPath(), std::optional<std::string>(c.interpreterPath));
    }
}

const sim::InterpreterConfig Serves{true, true, true};
const sim::InterpreterConfig Ignores{false, true, true};
const sim::InterpreterConfig Dos2Ignores{false, true, false};

INSTANTIATE_TEST_SUITE_P(
    Interpreters, InterpreterCheck,
    ::testing::Values(
        CheckCase{"AddIgnored", Ignores, WithPath("C:\\DOS"), "+C:\\UTIL", false, NotChanged, 1,
                  "C:\\DOS"},
        CheckCase{"RemoveIgnored", Ignores, WithPath("C:\\DOS;C:\\UTIL"), "-C:\\UTIL", false,
                  NotChanged, 1, "C:\\DOS;C:\\UTIL"},
        CheckCase{"ClearIgnored", Ignores, WithPath("A"), "-A", false, NotChanged, 1, "A"},
        // Unchanged list, unchanged PATH: the interpreter holds what was sent.
        CheckCase{"NothingToChange", Ignores, WithPath("C:\\DOS"), "-X", false, "PATH C:\\DOS\r\n",
                  0, "C:\\DOS"},
        CheckCase{"SameWithoutRegardToCase", Serves, WithPath("c:\\dos"), "+c:\\util", false,
                  "PATH c:\\dos;c:\\util\r\n", 0, "C:\\DOS;C:\\UTIL"},
        // Where the interpreter's PATH cannot be known, the result line stands.
        CheckCase{"SecondaryParent", Ignores, WithPath("C:\\DOS"), "+C:\\UTIL", true,
                  "PATH C:\\DOS;C:\\UTIL\r\n", 0, "C:\\DOS"},
        CheckCase{"PrimaryWithoutEnvironment", Dos2Ignores, WithPath("C:\\DOS"), "+C:\\UTIL", false,
                  "PATH C:\\DOS;C:\\UTIL\r\n", 0, "C:\\DOS"},
        CheckCase{"AddToAbsentIgnored", Ignores, WithPath(""), "+X", false, NotChanged, 1, ""}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// An interpreter that serves the call but has no room for the new value.
TEST(InterpreterCheck, OutOfEnvironmentSpaceIsNotSuccess) {
    for (const TrailmodBuild& build : Builds()) {
        SCOPED_TRACE(build.Name());
        TrailmodSetup setup;
        setup.build = build;
        setup.environment = WithPath("A");
        setup.tail = sim::CommandTail({"+C:\\UTIL"});
        TrailmodRun run = Load(setup);
        run.Dos().interpreter.environmentBytes = 32;  // the entries fill it to its last byte
        Start(run);
        EXPECT_EQ(run.Output(), "Out of environment space\r\n" + NotChanged);
        EXPECT_EQ(run.ExitCode(), 1);
        EXPECT_EQ(run.InterpreterPath(), std::optional<std::string>("A"));
    }
}

}  // namespace
}  // namespace trailmod_test
