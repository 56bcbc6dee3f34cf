// pcsim trailmod end to end: the binary, its options, its output files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "tests/pcsim/run_pcsim.h"
#include "usage_text.h"

namespace trailmod_test {
namespace {

using pcsim_test::ReadAll;
using pcsim_test::RunPcsim;

// The host build, and the DOS executable on the emulated CPU once the DOS
// build has put it beside pcsim (a DOS build that left none then fails).
struct Target {
    const char* name;
    std::vector<std::string> words;  // what stands for the program on pcsim's line
};

std::vector<Target> Targets() {
    std::vector<Target> targets = {{"Host", {"trailmod"}}};
    std::filesystem::path dos = std::filesystem::path(PCSIM_PATH).parent_path() / "dos";
    // The 8086 executable as on an 8086, and the g++ cross-check build's.
    if (std::filesystem::is_directory(dos))
        targets.push_back(
            {"Exe", {"--cpu", "8086", "--stdout", "-", "run", (dos / "TRAILMOD.EXE").string()}});
    targets.push_back(
        {"Exe386", {"--stdout", "-", "run", std::string(DOS386_DIR) + "/TRAILMOD.EXE"}});
    return targets;
}

struct PcsimCase {
    const char* name;
    std::vector<std::string> arguments;  // "trailmod" stands for the target
    std::string out;
    int status;
    std::string err;
    bool hostOnly = false;  // depends on the host image's size
};

class PcsimTrailmod : public ::testing::TestWithParam<std::tuple<PcsimCase, Target>> {};

TEST_P(PcsimTrailmod, PrintsExitsAndReportsTheInterpretersPath) {
    const auto& [c, target] = GetParam();
    if (c.hostOnly && target.words.size() > 1)
        GTEST_SKIP() << "the executable's image has its own size";
    std::vector<std::string> arguments;
    for (const std::string& a : c.arguments) {
        if (a == "trailmod")
            arguments.insert(arguments.end(), target.words.begin(), target.words.end());
        else
            arguments.push_back(a);
    }
    pcsim_test::Result r = RunPcsim(arguments);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
}

const std::string Usage = UsageOutput;

INSTANTIATE_TEST_SUITE_P(
    Runs, PcsimTrailmod,
    ::testing::Combine(
        ::testing::Values(
            PcsimCase{"RemoveFirst",
                      {"--env", "PATH=C:\\DOS;C:\\UTIL", "trailmod", "-c:\\dos"},
                      "PATH C:\\UTIL\r\n",
                      0,
                      "interpreter PATH=C:\\UTIL\n"},
            PcsimCase{"AddToNoPath",
                      {"trailmod", "+C:\\UTIL"},
                      "PATH C:\\UTIL\r\n",
                      0,
                      "interpreter PATH=C:\\UTIL\n"},
            PcsimCase{"RemoveLast",
                      {"--env", "PATH=A", "trailmod", "-A"},
                      "PATH ;\r\n",
                      0,
                      "interpreter PATH=\n"},
            PcsimCase{"NoWord", {"trailmod"}, Usage, 1, "interpreter PATH=\n"},
            PcsimCase{"TwoWords",
                      {"--env", "PATH=A", "trailmod", "+B", "+C"},
                      Usage,
                      1,
                      "interpreter PATH=A\n"},
            PcsimCase{"WordWithoutSign", {"trailmod", "C:\\UTIL"}, Usage, 1, "interpreter PATH=\n"},
            PcsimCase{"BlankInsideWordSplitsIt",
                      {"trailmod", "+C:\\MY DIR"},
                      Usage,
                      1,
                      "interpreter PATH=\n"},
            PcsimCase{"Int2EIgnored",
                      {"--no-int2e", "--env", "PATH=C:\\DOS", "trailmod", "+C:\\UTIL"},
                      "Path not changed by the command interpreter ...\r\n",
                      1,
                      "interpreter PATH=C:\\DOS\n"},
            PcsimCase{"FirstOfTwoPathEntries",
                      {"--env", "PATH=A;B", "--env", "PATH=C", "trailmod", "-A"},
                      "PATH B\r\n",
                      0,
                      "interpreter PATH=B\n"},
            PcsimCase{"BlockTooSmallToRelease",
                      {"--memory", "4000", "--env", "PATH=A", "trailmod", "+B"},
                      "Release Memory Failure\r\n",
                      1,
                      "interpreter PATH=A\n"},
            PcsimCase{"BlockTooSmallToStart",
                      {"--memory", "100", "--env", "PATH=A", "trailmod", "+B"},
                      "not enough memory\r\n",
                      2,
                      "interpreter PATH=A\n",
                      true},
            PcsimCase{"InvalidCharacter",
                      {"--env", "PATH=A", "trailmod", "+B>NUL"},
                      "Invalid character in path ...\r\n",
                      1,
                      "interpreter PATH=A\n"}),
        ::testing::ValuesIn(Targets())),
    [](const ::testing::TestParamInfo<std::tuple<PcsimCase, Target>>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

struct UsageErrorCase {
    const char* name;
    std::vector<std::string> arguments;
};

class PcsimTrailmodUsage : public ::testing::TestWithParam<UsageErrorCase> {};

TEST_P(PcsimTrailmodUsage, EndsWith64BeforeTheProgramRuns) {
    pcsim_test::Result r = RunPcsim(GetParam().arguments);
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find("interpreter PATH="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PcsimTrailmodUsage,
    ::testing::Values(UsageErrorCase{"TailOver126", {"trailmod", "+" + std::string(125, 'A')}},
                      UsageErrorCase{"MemoryNotDecimal", {"--memory", "0x100", "trailmod", "+A"}},
                      UsageErrorCase{"MemoryBelowPsp", {"--memory", "15", "trailmod", "+A"}},
                      UsageErrorCase{"MemoryBeyondFree", {"--memory", "65535", "trailmod", "+A"}},
                      UsageErrorCase{"EnvWithoutEquals", {"--env", "PATH", "trailmod", "+A"}},
                      UsageErrorCase{"StdoutWithoutName", {"--stdout", "", "trailmod", "+A"}}),
    [](const ::testing::TestParamInfo<UsageErrorCase>& info) {
        return std::string(info.param.name);
    });

// --stdout FILE takes the output instead of pcsim's standard output; the
// run is still a redirected one, so the PATH is reported. (Redirected to a
// file, a run keeps its console: --keys makes it one without a terminal.)
class PcsimTrailmodToFile : public ::testing::TestWithParam<Target> {};

TEST_P(PcsimTrailmodToFile, WritesTheOutputToTheFileAndReportsThePath) {
    pcsim_test::Scratch dir;
    const std::string file = dir / "out";
    std::vector<std::string> arguments = {"--env", "PATH=C:\\DOS", "--keys", "E", "--stdout", file};
    for (const std::string& word : GetParam().words)
        if (word != "--stdout" && word != "-") arguments.push_back(word);
    arguments.push_back("+C:\\UTIL");
    pcsim_test::Result r = RunPcsim(arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadAll(file), "PATH C:\\DOS;C:\\UTIL\r\n");
    EXPECT_EQ(r.err, "interpreter PATH=C:\\DOS;C:\\UTIL\n");
}

INSTANTIATE_TEST_SUITE_P(Targets, PcsimTrailmodToFile, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.name);
                         });

// An output file that cannot be written is a fault, and the run's other
// results still come: the PATH report and the session file.
// An output that cannot be made is found before the PATH changes, so the
// session stays as it was.
TEST(PcsimTrailmod, UnwritableOutputFileRefusesTheRunBeforeTheChange) {
    pcsim_test::Scratch dir;
    const std::string session = dir / "session";
    pcsim_test::Result r =
        RunPcsim({"--session", session, "--stdout", dir / "missing/out", "trailmod", "+C:\\UTIL"});
    EXPECT_EQ(r.status, 66);
    EXPECT_EQ(r.err.find("interpreter PATH="), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--stdout: '" + dir / "missing/out" + "': cannot be created"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(session));
}

TEST(PcsimTrailmod, TailOf126CharactersIsAccepted) {
    pcsim_test::Result r = RunPcsim({"trailmod", "+" + std::string(124, 'A')});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Path too long ...\r\n");
}

// Two runs with one session file behave as two commands at one prompt.
TEST(PcsimTrailmod, SessionFileCarriesTheEnvironmentBetweenRuns) {
    pcsim_test::Scratch dir;
    const std::string session = dir / "session";

    pcsim_test::Result add =
        RunPcsim({"--session", session, "--env", "PATH=C:\\DOS", "trailmod", "+C:\\UTIL"});
    EXPECT_EQ(add.out, "PATH C:\\DOS;C:\\UTIL\r\n");
    EXPECT_EQ(add.err, "interpreter PATH=C:\\DOS;C:\\UTIL\n");
    EXPECT_EQ(ReadAll(session), "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS;C:\\UTIL\n");

    pcsim_test::Result remove = RunPcsim({"--session", session, "trailmod", "-C:\\UTIL"});
    EXPECT_EQ(remove.out, "PATH C:\\DOS\r\n");
    EXPECT_EQ(remove.status, 0);
    EXPECT_EQ(ReadAll(session), "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS\n");

    // Entries from the file come first, then those of --env.
    std::ofstream(session, std::ios::binary) << "PATH=A\r\nX=1\n";
    pcsim_test::Result both = RunPcsim({"--session", session, "--env", "PATH=B", "trailmod", "-Z"});
    EXPECT_EQ(both.out, "PATH A\r\n");
    EXPECT_EQ(ReadAll(session), "X=1\nPATH=A\n");
}

}  // namespace
}  // namespace trailmod_test
