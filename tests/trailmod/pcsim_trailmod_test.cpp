// pcsim trailmod end to end: the binary, its options, its output files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "pcsim_process.h"
#include "usage_text.h"

namespace trailmod_test {
namespace {

// The host build, and the DOS executable on the emulated CPU once the DOS
// build has put it beside pcsim (a DOS build that left none then fails).
struct Target {
    const char* name;
    std::vector<std::string> words;  // what stands for the program on pcsim's line
};

std::vector<Target> Targets() {
    std::vector<Target> targets = {{"Host", {"trailmod"}}};
    std::filesystem::path dos = std::filesystem::path(PCSIM_PATH).parent_path() / "dos";
    if (std::filesystem::is_directory(dos))
        targets.push_back({"Exe", {"--stdout", "-", "run", (dos / "TRAILMOD.EXE").string()}});
    return targets;
}

struct PcsimCase {
    const char* name;
    std::vector<std::string> arguments;  // "trailmod" stands for the target
    std::string out;
    int status;
    std::string err;
    bool host_only = false;  // depends on the host image's size
};

class PcsimTrailmod : public ::testing::TestWithParam<std::tuple<PcsimCase, Target>> {};

TEST_P(PcsimTrailmod, PrintsExitsAndReportsTheInterpretersPath) {
    const auto& [c, target] = GetParam();
    if (c.host_only && target.words.size() > 1) GTEST_SKIP() << "the executable's image has its own size";
    std::vector<std::string> arguments;
    for (const std::string& a : c.arguments) {
        if (a == "trailmod")
            arguments.insert(arguments.end(), target.words.begin(), target.words.end());
        else
            arguments.push_back(a);
    }
    PcsimResult r = RunPcsim(arguments);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
}

const std::string kUsage = kUsageOutput;

INSTANTIATE_TEST_SUITE_P(
    Runs, PcsimTrailmod,
    ::testing::Combine(::testing::Values(
        PcsimCase{"RemoveFirst", {"--env", "PATH=C:\\DOS;C:\\UTIL", "trailmod", "-c:\\dos"}, "PATH C:\\UTIL\r\n", 0,
                  "interpreter PATH=C:\\UTIL\n"},
        PcsimCase{"AddToNoPath", {"trailmod", "+C:\\UTIL"}, "PATH C:\\UTIL\r\n", 0, "interpreter PATH=C:\\UTIL\n"},
        PcsimCase{"RemoveLast", {"--env", "PATH=A", "trailmod", "-A"}, "PATH ;\r\n", 0, "interpreter PATH=\n"},
        PcsimCase{"NoWord", {"trailmod"}, kUsage, 1, "interpreter PATH=\n"},
        PcsimCase{"TwoWords", {"--env", "PATH=A", "trailmod", "+B", "+C"}, kUsage, 1, "interpreter PATH=A\n"},
        PcsimCase{"WordWithoutSign", {"trailmod", "C:\\UTIL"}, kUsage, 1, "interpreter PATH=\n"},
        PcsimCase{"BlankInsideWordSplitsIt", {"trailmod", "+C:\\MY DIR"}, kUsage, 1, "interpreter PATH=\n"},
        PcsimCase{"Int2EIgnored", {"--no-int2e", "--env", "PATH=C:\\DOS", "trailmod", "+C:\\UTIL"},
                  "Path not changed by the command interpreter ...\r\n", 1, "interpreter PATH=C:\\DOS\n"},
        PcsimCase{"FirstOfTwoPathEntries", {"--env", "PATH=A;B", "--env", "PATH=C", "trailmod", "-A"},
                  "PATH B\r\n", 0, "interpreter PATH=B\n"},
        PcsimCase{"BlockTooSmallToRelease", {"--memory", "4000", "--env", "PATH=A", "trailmod", "+B"},
                  "Release Memory Failure\r\n", 1, "interpreter PATH=A\n"},
        PcsimCase{"BlockTooSmallToStart", {"--memory", "100", "--env", "PATH=A", "trailmod", "+B"},
                  "not enough memory\r\n", 2, "interpreter PATH=A\n", true},
        PcsimCase{"InvalidCharacter", {"--env", "PATH=A", "trailmod", "+B>NUL"},
                  "Invalid character in path ...\r\n", 1, "interpreter PATH=A\n"}),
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
    PcsimResult r = RunPcsim(GetParam().arguments);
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
    [](const ::testing::TestParamInfo<UsageErrorCase>& info) { return std::string(info.param.name); });

// --stdout FILE takes the output instead of pcsim's standard output; the
// run is still a redirected one, so the PATH is reported. (Redirected to a
// file, a run keeps its console: --keys makes it one without a terminal.)
class PcsimTrailmodToFile : public ::testing::TestWithParam<Target> {};

TEST_P(PcsimTrailmodToFile, WritesTheOutputToTheFileAndReportsThePath) {
    std::string dir = TemporaryDirectory();
    std::string file = dir + "/out";
    std::vector<std::string> arguments = {"--env", "PATH=C:\\DOS", "--keys", "E", "--stdout", file};
    for (const std::string& word : GetParam().words)
        if (word != "--stdout" && word != "-") arguments.push_back(word);
    arguments.push_back("+C:\\UTIL");
    PcsimResult r = RunPcsim(arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(file), "PATH C:\\DOS;C:\\UTIL\r\n");
    EXPECT_EQ(r.err, "interpreter PATH=C:\\DOS;C:\\UTIL\n");
    std::remove(file.c_str());
    rmdir(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(Targets, PcsimTrailmodToFile, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

TEST(PcsimTrailmod, TailOf126CharactersIsAccepted) {
    PcsimResult r = RunPcsim({"trailmod", "+" + std::string(124, 'A')});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Path too long ...\r\n");
}

// Two runs with one session file behave as two commands at one prompt.
TEST(PcsimTrailmod, SessionFileCarriesTheEnvironmentBetweenRuns) {
    std::string dir = TemporaryDirectory();
    std::string session = dir + "/session";

    PcsimResult add = RunPcsim({"--session", session, "--env", "PATH=C:\\DOS", "trailmod", "+C:\\UTIL"});
    EXPECT_EQ(add.out, "PATH C:\\DOS;C:\\UTIL\r\n");
    EXPECT_EQ(add.err, "interpreter PATH=C:\\DOS;C:\\UTIL\n");
    EXPECT_EQ(ReadFile(session), "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS;C:\\UTIL\n");

    PcsimResult remove = RunPcsim({"--session", session, "trailmod", "-C:\\UTIL"});
    EXPECT_EQ(remove.out, "PATH C:\\DOS\r\n");
    EXPECT_EQ(remove.status, 0);
    EXPECT_EQ(ReadFile(session), "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS\n");

    // Entries from the file come first, then those of --env.
    WriteFile(session, "PATH=A\r\nX=1\n");
    PcsimResult both = RunPcsim({"--session", session, "--env", "PATH=B", "trailmod", "-Z"});
    EXPECT_EQ(both.out, "PATH A\r\n");
    EXPECT_EQ(ReadFile(session), "X=1\nPATH=A\n");

    std::remove(session.c_str());
    rmdir(dir.c_str());
}

}  // namespace
}  // namespace trailmod_test
