// Reporting success only when the change can have happened: after the call
// the primary interpreter's own environment tells whether it took the list.
#include <gtest/gtest.h>

#include "sim/model/program_segment_prefix.h"
#include "trailmod_machine.h"

namespace trailmod_test {
namespace {

constexpr const char* kNoPath = nullptr;
const std::string kNotChanged = "Path not changed by the command interpreter ...\r\n";

struct CheckCase {
    const char* name;
    sim::InterpreterConfig interpreter;
    std::vector<std::string> environment;
    std::string word;
    bool parent_is_secondary;
    std::string output;
    int exit_code;
    const char* interpreter_path;  // afterwards
};

class InterpreterCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(InterpreterCheck, ReportsWhatTheInterpreterHolds) {
    const CheckCase& c = GetParam();
    TrailmodSetup setup;
    setup.environment = c.environment;
    setup.tail = sim::CommandTail({c.word});
    setup.interpreter = c.interpreter;
    TrailmodRun run = Load(setup);
    if (c.parent_is_secondary) {
        // Started from another interpreter: its PSP names a parent of its own.
        run.dos().memory.SetWord(run.dos().interpreter.psp, sim::psp::kParent, 0x0123);
    }
    Start(run);
    EXPECT_EQ(run.output(), c.output);
    EXPECT_EQ(run.exit_code(), c.exit_code);
    if (c.interpreter_path == kNoPath)
        EXPECT_EQ(run.interpreter_path(), std::nullopt);
    else
        EXPECT_EQ(run.interpreter_path(), std::optional<std::string>(c.interpreter_path));
}

const sim::InterpreterConfig kServes{true, true, true};
const sim::InterpreterConfig kIgnores{false, true, true};
const sim::InterpreterConfig kDos2Ignores{false, true, false};

INSTANTIATE_TEST_SUITE_P(
    Interpreters, InterpreterCheck,
    ::testing::Values(
        CheckCase{"AddIgnored", kIgnores, WithPath("C:\\DOS"), "+C:\\UTIL", false, kNotChanged, 1,
                  "C:\\DOS"},
        CheckCase{"RemoveIgnored", kIgnores, WithPath("C:\\DOS;C:\\UTIL"), "-C:\\UTIL", false,
                  kNotChanged, 1, "C:\\DOS;C:\\UTIL"},
        CheckCase{"ClearIgnored", kIgnores, WithPath("A"), "-A", false, kNotChanged, 1, "A"},
        // Unchanged list, unchanged PATH: the interpreter holds what was sent.
        CheckCase{"NothingToChange", kIgnores, WithPath("C:\\DOS"), "-X", false, "PATH C:\\DOS\r\n",
                  0, "C:\\DOS"},
        CheckCase{"SameWithoutRegardToCase", kServes, WithPath("c:\\dos"), "+c:\\util", false,
                  "PATH c:\\dos;c:\\util\r\n", 0, "C:\\DOS;C:\\UTIL"},
        // Where the interpreter's PATH cannot be known, the result line stands.
        CheckCase{"SecondaryParent", kIgnores, WithPath("C:\\DOS"), "+C:\\UTIL", true,
                  "PATH C:\\DOS;C:\\UTIL\r\n", 0, "C:\\DOS"},
        CheckCase{"PrimaryWithoutEnvironment", kDos2Ignores, WithPath("C:\\DOS"), "+C:\\UTIL",
                  false, "PATH C:\\DOS;C:\\UTIL\r\n", 0, "C:\\DOS"},
        CheckCase{"AddToAbsentIgnored", kIgnores, WithPath(""), "+X", false, kNotChanged, 1, ""}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// An interpreter that serves the call but has no room for the new value.
TEST(InterpreterCheck, OutOfEnvironmentSpaceIsNotSuccess) {
    TrailmodSetup setup;
    setup.environment = WithPath("A");
    setup.tail = sim::CommandTail({"+C:\\UTIL"});
    TrailmodRun run = Load(setup);
    run.dos().interpreter.environment_bytes = 32;  // the entries fill it to its last byte
    Start(run);
    EXPECT_EQ(run.output(), "Out of environment space\r\n" + kNotChanged);
    EXPECT_EQ(run.exit_code(), 1);
    EXPECT_EQ(run.interpreter_path(), std::optional<std::string>("A"));
}

}  // namespace
}  // namespace trailmod_test
