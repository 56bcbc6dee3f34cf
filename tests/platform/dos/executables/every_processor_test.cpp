// The shipped executables are 8086 code: each runs to its end on the
// emulated CPU taken for an 8086, a 286 or a 386, whose guard stops a run at
// the first instruction that processor lacks.
#include <gtest/gtest.h>

#include "executable_files.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

struct ProcessorCase {
    const char* program;
    const char* cpu;
};

void PrintTo(const ProcessorCase& c, std::ostream* out) { *out << c.program << " on " << c.cpu; }

class EveryProcessor : public testing::TestWithParam<ProcessorCase> {};

TEST_P(EveryProcessor, RunsTheProgramToItsEnd) {
    const ProcessorCase& c = GetParam();
    pcsim_test::Scratch scratch;
    const bool formatter = std::string(c.program) == "PHYSFMT";
    std::vector<std::string> words = {"--cpu", c.cpu, "--trace", scratch / "trace"};
    if (formatter)
        words.insert(words.end(), {"--geometry1", "3,2,17", "--keys", "1,Enter"});
    else
        words.insert(words.end(), {"--env", "PATH=C:\\DOS", "--stdout", "-"});
    words.insert(words.end(), {"run", Executable(c.program)});
    if (!formatter) words.push_back("+C:\\UTIL");
    const pcsim_test::Result result = pcsim_test::RunPcsim(words);
    EXPECT_EQ(result.status, 0) << result.err;
    if (formatter)
        EXPECT_NE(pcsim_test::ReadAll(scratch / "trace"), "") << "no disk request";
    else
        EXPECT_EQ(result.out, "PATH C:\\DOS;C:\\UTIL\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, EveryProcessor,
    testing::Values(ProcessorCase{"PHYSFMT", "8086"}, ProcessorCase{"PHYSFMT", "286"},
                    ProcessorCase{"PHYSFMT", "386"}, ProcessorCase{"TRAILMOD", "8086"},
                    ProcessorCase{"TRAILMOD", "286"}, ProcessorCase{"TRAILMOD", "386"}),
    [](const auto& info) { return std::string(info.param.program) + "_" + info.param.cpu; });

}  // namespace
}  // namespace dos_test
