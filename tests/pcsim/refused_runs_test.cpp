// Runs pcsim refuses: each ends with its status and a message saying why,
// before anything is touched, so that every file in the folder the run
// names is as it was (no image made, no output or session written, no
// temporary file left) and nothing waits on a FIFO (each run is bounded by
// a timeout, whose status 124 no row expects).
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <fcntl.h>

#include <algorithm>
#include <map>

#include "run_pcsim.h"

namespace {

namespace fs = std::filesystem;

// The folder every row runs in: an image of the 1,1,1 disk with links to
// it, a session, a FIFO, a directory and a plain file.
void MakeFixture(const pcsim_test::Scratch& dir) {
    std::ofstream(dir / "disk.img", std::ios::binary) << std::string(512, 'U');
    fs::create_symlink(dir / "disk.img", dir / "soft.img");
    fs::create_hard_link(dir / "disk.img", dir / "hard.img");
    std::ofstream(dir / "session") << "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS\n";
    std::ofstream(dir / "bad-session") << "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS\nA\x01=x\n";
    std::ofstream(dir / "long-session") << std::string(20 * 1024 * 1024, 'A');
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0666), 0);
    fs::create_directory(dir / "dir");
    std::ofstream(dir / "file") << "abc";
}

struct RefusedRun {
    const char* name;
    // "@x" stands for the file x of the fixture's folder.
    std::vector<std::string> args;
    int status;
    const char* phrase;  // in the message
};

void PrintTo(const RefusedRun& c, std::ostream* out) { *out << c.name; }

class PcsimRefuses : public testing::TestWithParam<RefusedRun> {};

const std::string Exe = DOS_DIR "/PHYSFMT.EXE";

TEST_P(PcsimRefuses, WithItsStatusAndMessageLeavingEveryFileAsItWas) {
    const RefusedRun& c = GetParam();
    pcsim_test::Scratch dir;
    MakeFixture(dir);
    const std::map<std::string, std::string> before = pcsim_test::Snapshot(dir / "");
    std::vector<std::string> args;
    if (std::find(c.args.begin(), c.args.end(), "--geometry1") == c.args.end() &&
        std::find(c.args.begin(), c.args.end(), "--drives") == c.args.end())
        args = {"--geometry1", "1,1,1"};
    for (const std::string& word : c.args)
        args.push_back(word[0] == '@' ? dir / word.substr(1) : word);
    const pcsim_test::Result r = pcsim_test::RunPcsim(args, "timeout 20");
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.phrase), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 400u) << "a message to read, not a dump";
    EXPECT_EQ(r.err.find("interpreter PATH="), std::string::npos) << "the program ran";
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(pcsim_test::Snapshot(dir / ""), before);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PcsimRefuses,
    testing::Values(
        // Files of the wrong kind.
        RefusedRun{"RunADirectory", {"--keys", "Enter", "run", "@dir"}, 64, "a directory"},
        RefusedRun{"RunAFifo", {"--keys", "Enter", "run", "@fifo"}, 64, "a FIFO"},
        RefusedRun{"SessionAFifo", {"--session", "@fifo", "trailmod", "+X"}, 66, "a FIFO"},
        RefusedRun{"SessionADirectory", {"--session", "@dir", "trailmod", "+X"}, 66, "a directory"},
        RefusedRun{"ScreenAFifo", {"--keys", "E", "--screen", "@fifo", "physfmt"}, 66, "a FIFO"},
        RefusedRun{"TraceAFifo", {"--keys", "E", "--trace", "@fifo", "physfmt"}, 66, "a FIFO"},
        RefusedRun{
            "TraceADevice", {"--keys", "E", "--trace", "/dev/null", "physfmt"}, 66, "a device"},
        RefusedRun{"ScreenUnderAFile",
                   {"--keys", "1,Enter", "--image1", "@disk.img", "--screen", "@file/s", "physfmt"},
                   66,
                   "cannot be created: Not a directory"},
        RefusedRun{
            "ScreenInAMissingFolder",
            {"--keys", "1,Enter", "--image1", "@new.img", "--screen", "@missing/s", "physfmt"},
            66,
            "cannot be created"},
        RefusedRun{"ScreenNamesAFolder",
                   {"--keys", "E", "--screen", "@dir/", "physfmt"},
                   66,
                   "names a directory"},
        RefusedRun{"ImageAFifo",
                   {"--keys", "E", "--image1", "@fifo", "physfmt"},
                   66,
                   "not a regular file"},
        // Outputs over images and over each other.
        RefusedRun{"ScreenOverTheImage",
                   {"--keys", "E", "--image1", "@disk.img", "--screen", "@disk.img", "physfmt"},
                   64,
                   "would overwrite the image"},
        RefusedRun{"TraceOverTheImageByItsLink",
                   {"--keys", "E", "--image1", "@disk.img", "--trace", "@soft.img", "physfmt"},
                   64,
                   "would overwrite the image"},
        RefusedRun{"PngOverTheImageByItsHardLink",
                   {"--keys", "E", "--image1", "@hard.img", "--png", "@disk.img", "physfmt"},
                   64,
                   "would overwrite the image"},
        RefusedRun{"PrinterOverTheImage",
                   {"--keys", "E", "--image1", "@disk.img", "--printer", "@disk.img", "forms"},
                   64,
                   "would overwrite the image"},
        RefusedRun{"StdoutOverTheImage",
                   {"--image1", "@disk.img", "--stdout", "@disk.img", "trailmod", "+X"},
                   64,
                   "would overwrite the image"},
        RefusedRun{"SessionOverTheImage",
                   {"--image1", "@disk.img", "--session", "@disk.img", "trailmod", "+X"},
                   64,
                   "would overwrite the image"},
        RefusedRun{"OutputOverTheExecutable",
                   {"--keys", "E", "--screen", "@disk.img", "run", "@hard.img"},
                   64,
                   "name the same file"},
        RefusedRun{"ExecutableIsTheImage",
                   {"--keys", "E", "--image1", "@disk.img", "run", "@soft.img"},
                   64,
                   "the run would read the image it formats"},
        RefusedRun{"ScreenAndTraceInOneNewFile",
                   {"--keys", "E", "--screen", "@out", "--trace", "@./out", "physfmt"},
                   64,
                   "name the same file"},
        RefusedRun{"NewImageUnderAnOutput",
                   {"--keys", "E", "--image1", "@new.img", "--stdout", "@new.img", "physfmt"},
                   64,
                   "would overwrite the image"},
        RefusedRun{"OneImageForBothDrives",
                   {"--keys", "E", "--image1", "@disk.img", "--geometry2", "1,1,1", "--image2",
                    "@disk.img", "physfmt"},
                   64,
                   "each drive needs its own"},
        RefusedRun{"OneImageForBothDrivesByLinks",
                   {"--keys", "E", "--image1", "@soft.img", "--geometry2", "1,1,1", "--image2",
                    "@hard.img", "physfmt"},
                   64,
                   "each drive needs its own"},
        // Environment entries.
        RefusedRun{"EnvWithALineEnd",
                   {"--session", "@session", "--env", "A=x\nPATH=C:\\EVIL", "trailmod", "+X"},
                   64,
                   "control character"},
        RefusedRun{"EnvWithoutAName", {"--env", "=x", "trailmod", "+X"}, 64, "no name"},
        RefusedRun{"SessionLineWithAControlCharacter",
                   {"--session", "@bad-session", "trailmod", "+X"},
                   64,
                   "line 3: 'A^A=x' holds a control character"},
        RefusedRun{"SessionOfOneLongLine",
                   {"--session", "@long-session", "trailmod", "+X"},
                   64,
                   "(20971520 characters) is not NAME=VALUE"},
        // Options that do not apply or would be lost.
        RefusedRun{"InstructionsForTrailmod",
                   {"--instructions", "5", "trailmod", "+X"},
                   64,
                   "--instructions applies only to run"},
        RefusedRun{"CpuForPhysfmt", {"--cpu", "8086", "physfmt"}, 64, "--cpu applies only to run"},
        RefusedRun{"CountForPhysfmt",
                   {"--count-instructions", "physfmt"},
                   64,
                   "--count-instructions applies only to run"},
        RefusedRun{"StackReportForForms",
                   {"--stack-report", "forms"},
                   64,
                   "--stack-report applies only to run"},
        RefusedRun{"UncountedWithoutCount",
                   {"--keys", "E", "--uncounted", "0,10", "run", Exe},
                   64,
                   "--uncounted applies only with --count-instructions"},
        RefusedRun{"KeysTwice",
                   {"--keys", "E", "--keys", "1,Enter", "physfmt"},
                   64,
                   "--keys is given twice"},
        RefusedRun{"ImageTwice",
                   {"--image1", "@disk.img", "--image1", "@new.img", "--keys", "E", "physfmt"},
                   64,
                   "--image1 is given twice"},
        RefusedRun{"OptionAfterTheName",
                   {"physfmt", "--keys", "E"},
                   64,
                   "options go before the program's name"},
        RefusedRun{"FormatFaultPastTheCylinders",
                   {"--keys", "1,Enter", "--fail", "05@1", "physfmt"},
                   64,
                   "no installed drive has cylinder 1 (drive 1 is 1,1,1"},
        RefusedRun{"FormatFaultPastTheHeads",
                   {"--keys", "1,Enter", "--geometry1", "615,4,17", "--fail", "05@1,16", "physfmt"},
                   64,
                   "no installed drive has cylinder 1 head 16 (drive 1 is 615,4,17"},
        RefusedRun{"SeekFaultPastTheHeads",
                   {"--keys", "1,Enter", "--fail", "0C@0,1", "physfmt"},
                   64,
                   "no installed drive has head 1"},
        RefusedRun{"FaultWithoutADrive",
                   {"--keys", "1,Enter", "--drives", "0", "--fail", "05@0", "physfmt"},
                   64,
                   "no fixed disk is installed"},
        RefusedRun{"MemoryBeyondWhatIsFree",
                   {"--image1", "@new.img", "--memory", "40000", "trailmod", "+X"},
                   64,
                   "paragraphs asked, a block of 16 to "},
        RefusedRun{"LongUnknownProgram", {std::string(5000, 'p')}, 64, "... (5000 characters)"},
        RefusedRun{"NoTerminal", {"--image1", "@new.img", "physfmt"}, 64, "no terminal"}),
    [](const auto& info) { return std::string(info.param.name); });

// A second run on an image in use is refused, whatever name it reaches it by.
TEST(PcsimRefuses, AnImageInUseByAnotherRun) {
    for (const std::string name : {"disk.img", "soft.img", "hard.img"}) {
        SCOPED_TRACE(name);
        pcsim_test::Scratch dir;
        MakeFixture(dir);
        const int held = open((dir / "disk.img").c_str(), O_RDWR);
        ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
        const std::map<std::string, std::string> before = pcsim_test::Snapshot(dir / "");
        const pcsim_test::Result r =
            pcsim_test::RunPcsim({"--geometry1", "1,1,1", "--image1", dir / name, "--keys",
                                  "1,Enter", "--screen", dir / "s", "physfmt"},
                                 "timeout 20");
        close(held);
        EXPECT_EQ(r.status, 66) << r.err;
        EXPECT_NE(r.err.find("in use by another run"), std::string::npos) << r.err;
        EXPECT_EQ(pcsim_test::Snapshot(dir / ""), before);
    }
}

// Runs without a terminal that go ahead: the DOS executable as a
// command-line program, and a batch run whose program waits for a key.
TEST(PcsimWithoutTerminal, RunsTheExecutableAsACommand) {
    const pcsim_test::Result r = pcsim_test::RunPcsim(
        {"--env", "PATH=C:\\DOS", "run", DOS_DIR "/TRAILMOD.EXE", "+C:\\UTIL"}, "timeout 20");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "PATH C:\\DOS;C:\\UTIL\r\n");
    EXPECT_EQ(r.err, "interpreter PATH=C:\\DOS;C:\\UTIL\n");
}

TEST(PcsimWithoutTerminal, AKeyWaitedForWithoutKeysSaysNoneWereGiven) {
    for (const std::vector<std::string> args :
         {std::vector<std::string>{"--stdout", "-", "physfmt"}, {"run", Exe}}) {
        SCOPED_TRACE(args.back());
        const pcsim_test::Result r = pcsim_test::RunPcsim(args, "timeout 20");
        EXPECT_EQ(r.status, 65) << r.err;
        EXPECT_NE(r.err.find("no keys were given"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("used up"), std::string::npos) << r.err;
    }
}

}  // namespace
