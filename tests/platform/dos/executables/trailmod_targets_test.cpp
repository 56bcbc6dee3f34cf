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

const std::string Path = "PATH=C:\\DOS;C:\\BIN";
const std::string LongPath = "PATH=C:\\" + std::string(60, 'A') + ";C:\\DOS";

class TrailmodTargets : public testing::TestWithParam<TrailmodCase> {};

TEST_P(TrailmodTargets, EndTheSameWayOnBothBuilds) {
    const TrailmodCase& c = GetParam();
    std::vector<std::string> host = c.options;
    host.push_back("trailmod");
    host.insert(host.end(), c.words.begin(), c.words.end());
    const pcsim_test::Result onHost = pcsim_test::RunPcsim(host);
    EXPECT_EQ(onHost.status, c.status) << onHost.err;
    for (const std::vector<std::string>& build : DosBuilds("TRAILMOD")) {
        SCOPED_TRACE(build.back());
        std::vector<std::string> dos = c.options;
        dos.insert(dos.end(), {"--stdout", "-"});
        dos.insert(dos.end(), build.begin(), build.end());
        dos.insert(dos.end(), c.words.begin(), c.words.end());
        const pcsim_test::Result onDos = pcsim_test::RunPcsim(dos);
        EXPECT_EQ(onDos.status, c.status) << onDos.err;
        EXPECT_EQ(onDos.out, onHost.out);
        EXPECT_EQ(onDos.err, onHost.err);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TrailmodTargets,
    testing::Values(
        TrailmodCase{"NoWord", {}, {}, 1},
        TrailmodCase{"TwoWords", {"--env", Path}, {"+A", "+B"}, 1},
        TrailmodCase{"NoSign", {"--env", Path}, {"C:\\UTIL"}, 1},
        TrailmodCase{"Add", {"--env", Path}, {"+C:\\UTIL"}, 0},
        TrailmodCase{"AddWithBlanksAndTabsAround", {"--env", Path}, {"\t+c:\\util\t", ""}, 0},
        TrailmodCase{"AddEmpty", {"--env", Path}, {"+"}, 0},
        TrailmodCase{"AddToNoPath", {}, {"+C:\\UTIL"}, 0},
        TrailmodCase{
            "Remove", {"--env", "PATH=C:\\DOS;c:\\util;C:\\BIN;C:\\UTIL"}, {"-c:\\util"}, 0},
        TrailmodCase{"RemoveAbsent", {"--env", Path}, {"-C:\\UTIL"}, 0},
        TrailmodCase{"RemoveWithoutPath", {}, {"-X"}, 0},
        TrailmodCase{"AddBeyondTheCommandArea", {"--env", LongPath}, {"+C:\\UTILITIES"}, 1},
        TrailmodCase{"InterpreterIgnoresInt2E", {"--no-int2e", "--env", Path}, {"+C:\\UTIL"}, 1},
        // Too small a block for the 64 KB data segment the release keeps.
        TrailmodCase{"ReleaseRefused", {"--memory", "2000", "--env", Path}, {"+C:\\UTIL"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The executable's own start-up check: DOS gives it the load module and its
// minimum allocation (a start-up stack above the uninitialised data), but
// not the full initial stack.
TEST(TrailmodExecutable, ReportsABlockWithoutRoomForItsStack) {
    for (const std::vector<std::string>& build : DosBuilds("TRAILMOD")) {
        SCOPED_TRACE(build.back());
        const std::vector<uint8_t> file = ReadFile(build.back());
        ASSERT_GE(file.size(), 32u);
        // As DOS counts the load module: whole pages less the header.
        const unsigned loadParagraphs = Word(file, 0x04) * 32u - Word(file, 0x08);
        const unsigned smallest = 0x10 + loadParagraphs + Word(file, 0x0A);
        auto run = [&build](unsigned memory, std::vector<std::string> words) {
            words.insert(words.begin(), {"--memory", std::to_string(memory), "--stdout", "-"});
            words.insert(words.end(), build.begin(), build.end());
            words.push_back("+C:\\UTIL");
            return pcsim_test::RunPcsim(words);
        };

        const pcsim_test::Result fitsLoader = run(smallest, {"--env", Path});
        EXPECT_EQ(fitsLoader.status, 2) << fitsLoader.err;
        EXPECT_EQ(fitsLoader.out, "not enough memory\r\n");

        const pcsim_test::Result tooSmall = run(smallest - 1, {});
        EXPECT_EQ(tooSmall.status, 64);
        EXPECT_NE(tooSmall.err.find("not enough memory to load"), std::string::npos)
            << tooSmall.err;
    }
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
    for (const std::vector<std::string>& build : DosBuilds(c.program)) {
        SCOPED_TRACE(build.back());
        pcsim_test::Scratch scratch;
        std::vector<std::string> words = {"--env", Path,       "--keys",
                                          c.keys,  "--screen", scratch / "screen"};
        words.insert(words.end(), build.begin(), build.end());
        const pcsim_test::Result r = pcsim_test::RunPcsim(words);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        const std::string screen = pcsim_test::ReadAll(scratch / "screen");
        EXPECT_EQ(screen.substr(81, c.row1.size()), c.row1);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ConsoleOutput,
                         testing::Values(ConsoleCase{"TRAILMOD", "E", 1,
                                                     "Usage:  TRAILMOD  +newpath"},
                                         ConsoleCase{"PHYSFMT", "E", 0, std::string(80, ' ')}),
                         [](const auto& info) { return std::string(info.param.program); });

}  // namespace
}  // namespace dos_test
