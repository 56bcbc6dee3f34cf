// TRAILMOD end to end on both builds: each row is one pcsim run, once as the
// host build ("trailmod") and once as TRAILMOD.EXE on the emulated CPU with
// its standard output redirected to pcsim's, as the host build always has
// it; both must end with the row's exit code and agree on standard output
// and on pcsim's report (the interpreter's PATH). The interpreter changes
// every register during int 2Eh, so the executable's own restoring is
// exercised.
#include <gtest/gtest.h>

#include "executable_files.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

struct TrailmodCase {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> words;
    int status;
};

void PrintTo(const TrailmodCase& c, std::ostream* out) { *out << c.name; }

const std::string kPath = "PATH=C:\\DOS;C:\\BIN";
const std::string kLongPath = "PATH=C:\\" + std::string(60, 'A') + ";C:\\DOS";

class TrailmodTargets : public testing::TestWithParam<TrailmodCase> {};

TEST_P(TrailmodTargets, EndTheSameWayOnBothBuilds) {
    const TrailmodCase& c = GetParam();
    std::vector<std::string> host = c.options, dos = c.options;
    host.push_back("trailmod");
    dos.insert(dos.end(), {"--stdout", "-", "run", Executable("TRAILMOD")});
    host.insert(host.end(), c.words.begin(), c.words.end());
    dos.insert(dos.end(), c.words.begin(), c.words.end());
    const pcsim_test::Result on_host = pcsim_test::RunPcsim(host);
    const pcsim_test::Result on_dos = pcsim_test::RunPcsim(dos);
    EXPECT_EQ(on_host.status, c.status) << on_host.err;
    EXPECT_EQ(on_dos.status, c.status) << on_dos.err;
    EXPECT_EQ(on_dos.out, on_host.out);
    EXPECT_EQ(on_dos.err, on_host.err);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TrailmodTargets,
    testing::Values(
        TrailmodCase{"NoWord", {}, {}, 1},
        TrailmodCase{"TwoWords", {"--env", kPath}, {"+A", "+B"}, 1},
        TrailmodCase{"NoSign", {"--env", kPath}, {"C:\\UTIL"}, 1},
        TrailmodCase{"Add", {"--env", kPath}, {"+C:\\UTIL"}, 0},
        TrailmodCase{"AddWithBlanksAndTabsAround", {"--env", kPath}, {"\t+c:\\util\t", ""}, 0},
        TrailmodCase{"AddEmpty", {"--env", kPath}, {"+"}, 0},
        TrailmodCase{"AddToNoPath", {}, {"+C:\\UTIL"}, 0},
        TrailmodCase{
            "Remove", {"--env", "PATH=C:\\DOS;c:\\util;C:\\BIN;C:\\UTIL"}, {"-c:\\util"}, 0},
        TrailmodCase{"RemoveAbsent", {"--env", kPath}, {"-C:\\UTIL"}, 0},
        TrailmodCase{"RemoveWithoutPath", {}, {"-X"}, 0},
        TrailmodCase{"AddBeyondTheCommandArea", {"--env", kLongPath}, {"+C:\\UTILITIES"}, 1},
        TrailmodCase{"InterpreterIgnoresInt2E", {"--no-int2e", "--env", kPath}, {"+C:\\UTIL"}, 1},
        // Too small a block for the 64 KB data segment the release keeps.
        TrailmodCase{"ReleaseRefused", {"--memory", "2000", "--env", kPath}, {"+C:\\UTIL"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The executable's own start-up check: DOS gives it the load module and its
// minimum allocation (a start-up stack above the uninitialised data), but
// not the full initial stack.
TEST(TrailmodExecutable, ReportsABlockWithoutRoomForItsStack) {
    const std::vector<uint8_t> file = ReadFile(Executable("TRAILMOD"));
    ASSERT_GE(file.size(), 32u);
    const unsigned load_paragraphs = unsigned((file.size() - 32 + 15) / 16);
    const unsigned smallest = 0x10 + load_paragraphs + Word(file, 0x0A);

    const pcsim_test::Result fits_loader =
        pcsim_test::RunPcsim({"--memory", std::to_string(smallest), "--env", kPath, "--stdout", "-",
                              "run", Executable("TRAILMOD"), "+C:\\UTIL"});
    EXPECT_EQ(fits_loader.status, 2) << fits_loader.err;
    EXPECT_EQ(fits_loader.out, "not enough memory\r\n");

    const pcsim_test::Result too_small =
        pcsim_test::RunPcsim({"--memory", std::to_string(smallest - 1), "--stdout", "-", "run",
                              Executable("TRAILMOD"), "+C:\\UTIL"});
    EXPECT_EQ(too_small.status, 64);
    EXPECT_NE(too_small.err.find("not enough memory to load"), std::string::npos) << too_small.err;
}

// Without --stdout an executable's standard output is the console, whatever
// the file is called: TRAILMOD's usage lands on the page, and as nothing was
// redirected pcsim reports no interpreter PATH, for it as for PHYSFMT.
struct ConsoleCase {
    const char* program;
    const char* keys;
    int status;
    std::string row1;  // the page's second row
};

void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.program; }

class ConsoleOutput : public testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleOutput, GoesToThePageAndNothingIsReported) {
    const ConsoleCase& c = GetParam();
    pcsim_test::Scratch scratch;
    const pcsim_test::Result r =
        pcsim_test::RunPcsim({"--env", kPath, "--keys", c.keys, "--screen", scratch / "screen",
                              "run", Executable(c.program)});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const std::string screen = pcsim_test::ReadAll(scratch / "screen");
    EXPECT_EQ(screen.substr(81, c.row1.size()), c.row1);
}

INSTANTIATE_TEST_SUITE_P(Programs, ConsoleOutput,
                         testing::Values(ConsoleCase{"TRAILMOD", "E", 1,
                                                     "Usage:  TRAILMOD  +newpath"},
                                         ConsoleCase{"PHYSFMT", "E", 0, std::string(80, ' ')}),
                         [](const auto& info) { return std::string(info.param.program); });

}  // namespace
}  // namespace dos_test
