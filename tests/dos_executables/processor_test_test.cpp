// Each executable's start on a processor older than the 386: the message on
// the screen and exit code 1, before anything else runs (no disk request).
#include <gtest/gtest.h>

#include "executable_files.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

struct OldProcessorCase {
    const char* program;
    const char* cpu;
};

void PrintTo(const OldProcessorCase& c, std::ostream* out) { *out << c.program << " on " << c.cpu; }

class OldProcessor : public testing::TestWithParam<OldProcessorCase> {};

TEST_P(OldProcessor, IsRefusedWithItsMessageAndExitCodeOne) {
    pcsim_test::Scratch scratch;
    const pcsim_test::Result result = pcsim_test::RunPcsim(
        {"--cpu", GetParam().cpu, "--keys", "1,Enter", "--screen", scratch / "screen", "--trace",
         scratch / "trace", "run", Executable(GetParam().program), "+C:\\UTIL"});
    EXPECT_EQ(result.status, 1) << result.err;
    const std::string screen = pcsim_test::ReadAll(scratch / "screen");
    EXPECT_EQ(screen.substr(0, 80), std::string("This program needs an 80386 or later processor.") +
                                        std::string(33, ' '));
    EXPECT_EQ(pcsim_test::ReadAll(scratch / "trace"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, OldProcessor,
    testing::Values(OldProcessorCase{"PHYSFMT", "8086"}, OldProcessorCase{"PHYSFMT", "286"},
                    OldProcessorCase{"TRAILMOD", "8086"}, OldProcessorCase{"TRAILMOD", "286"},
                    OldProcessorCase{"FORMS", "8086"}, OldProcessorCase{"FORMS", "286"}),
    [](const auto& info) { return std::string(info.param.program) + "_" + info.param.cpu; });

TEST(NewProcessor, RunsTheProgram) {
    const pcsim_test::Result result =
        pcsim_test::RunPcsim({"--cpu", "386", "--keys", "E", "run", Executable("PHYSFMT")});
    EXPECT_EQ(result.status, 0) << result.err;
}

}  // namespace
}  // namespace dos_test
