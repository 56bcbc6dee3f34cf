// What a batch run leaves: the --screen and --trace files in their exact
// forms, the status when the keys run out, after the break key, and when the
// machine cannot serve the run.
#include <gtest/gtest.h>

#include "pcsim/screen_dump.h"
#include "run_pcsim.h"

namespace {

using pcsim_test::ReadAll;
using pcsim_test::RunPcsim;
using pcsim_test::Scratch;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Code points in a UTF-8 line.
size_t Glyphs(const std::string& line) {
    size_t n = 0;
    for (unsigned char c : line) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(PcsimScreen, FileHoldsTextAttributesAndCursor) {
    Scratch dir;
    pcsim_test::Result r = RunPcsim({"--keys", "e", "--screen", dir / "s.txt", "physfmt"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = Lines(ReadAll(dir / "s.txt"));
    ASSERT_EQ(lines.size(), 52u);
    for (int row = 0; row < 25; ++row) EXPECT_EQ(Glyphs(lines[row]), 80u) << row;
    EXPECT_EQ(lines[3].substr(19, 45), "###  Hard-Disk Low-Level Physical Format  ###");
    EXPECT_EQ(lines[25], "attributes");
    for (int row = 26; row < 51; ++row) {
        EXPECT_EQ(lines[row].size(), 160u);
        EXPECT_EQ(lines[row].find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
    // Row 12, columns 13 to 69 in reverse video.
    EXPECT_EQ(lines[26 + 11].substr(0, 24), "070707070707070707070707");
    EXPECT_EQ(lines[26 + 11].substr(24, 2), "70");
    EXPECT_EQ(lines[26 + 11].substr(136, 2), "70");
    EXPECT_EQ(lines[26 + 11].substr(138, 2), "07");
    EXPECT_EQ(lines[51], "cursor 24,1");
}

TEST(PcsimScreen, GlyphsAreCp437) {
    sim::TextPage page;
    const uint8_t characters[] = {0x00, 0x01, 0x1F, 0x41, 0x7F, 0x80, 0xB3, 0xDB, 0xE1, 0xFF};
    for (int i = 0; i < int(sizeof characters); ++i) page.At(0, i).character = characters[i];
    page.SetCursor(255, 0);
    std::vector<std::string> lines = Lines(pcsim::ScreenDump(page));
    const std::string glyphs = " \u263A\u25BCA\u2302\u00C7\u2502\u2588\u00DF\u00A0";
    EXPECT_EQ(lines[0].substr(0, glyphs.size()), glyphs);
    EXPECT_EQ(lines[51], "cursor 256,1");
}

TEST(PcsimTrace, OneLinePerRequestWithTablesAndNeutral08) {
    Scratch dir;
    pcsim_test::Result r = RunPcsim({"--keys", "1,Enter", "--geometry1", "2,1,17", "--fail",
                                     "0C@0#2", "--trace", dir / "t.txt", "physfmt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string table =
        "00010008000F0005000C0002000900100006000D0003000A00110007000E0004000B";
    EXPECT_EQ(ReadAll(dir / "t.txt"),
              "AH=11 AL=01 CH=00 CL=01 DH=00 DL=80 CF=0\n"
              "AH=0C AL=01 CH=80 CL=81 DH=00 DL=80 CF=0\n"
              "AH=0C AL=01 CH=00 CL=01 DH=00 DL=80 CF=0\n"
              "AH=08 AL=00 CH=00 CL=00 DH=00 DL=80 CF=0\n"
              "AH=05 AL=05 CH=00 CL=11 DH=00 DL=80 CF=0 TABLE=" +
                  table +
                  "\n"
                  "AH=05 AL=05 CH=01 CL=11 DH=00 DL=80 CF=0 TABLE=" +
                  table +
                  "\n"
                  "AH=0C AL=01 CH=00 CL=01 DH=00 DL=80 CF=1\n");
}

TEST(PcsimEnds, KeysUsedUpIs65AndStillWritesTheScreen) {
    Scratch dir;
    pcsim_test::Result r = RunPcsim({"--keys", "1", "--screen", dir / "s.txt", "physfmt"});
    EXPECT_EQ(r.status, 65);
    EXPECT_NE(r.err.find("keys"), std::string::npos) << r.err;
    std::vector<std::string> lines = Lines(ReadAll(dir / "s.txt"));
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_NE(lines[18].find("PRESS ANY KEY TO PROCEED"), std::string::npos);
}

TEST(PcsimEnds, BreakEndsWithTheProgramsCodeZero) {
    // The keys are typed ahead, so DOS sees the break at the first text written.
    Scratch dir;
    pcsim_test::Result r = RunPcsim({"--keys", "Break", "--screen", dir / "s.txt", "physfmt"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = Lines(ReadAll(dir / "s.txt"));
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[3].substr(19, 3), "^C ");
    EXPECT_EQ(lines[51], "cursor 5,1");
}

TEST(PcsimEnds, RefusedImageIs66WithoutRunning) {
    Scratch dir;
    { std::ofstream(dir / "small.img") << "abc"; }
    const std::vector<std::string> images = {dir / "small.img", "/dev/null", dir / "missing/x.img"};
    for (const std::string& image : images) {
        pcsim_test::Result r =
            RunPcsim({"--keys", "1,Enter", "--image1", image, "--trace", dir / "t.txt", "physfmt"});
        EXPECT_EQ(r.status, 66) << image;
        EXPECT_NE(r.err.find("image refused"), std::string::npos) << r.err;
        EXPECT_EQ(ReadAll(dir / "t.txt"), "") << image;
    }
    EXPECT_EQ(ReadAll(dir / "small.img"), "abc");
}

// A run refused before its program starts takes back the image file it
// created for --image1, and only that: the user's existing files stay as
// they were.
struct RefusedRunCase {
    const char* name;
    bool imageExists;               // the user's own image, there before the run
    std::vector<std::string> rest;  // after --image1; "SMALL" is a 3-byte file of the user's
    int status;
    bool imageAfter;
};

void PrintTo(const RefusedRunCase& c, std::ostream* out) { *out << c.name; }

class PcsimRefusedRun : public testing::TestWithParam<RefusedRunCase> {};

TEST_P(PcsimRefusedRun, LeavesNoImageItCreated) {
    const RefusedRunCase& c = GetParam();
    Scratch dir;
    const std::string image = dir / "disk.img", small = dir / "small.img";
    { std::ofstream(small) << "abc"; }
    if (c.imageExists) std::ofstream(image, std::ios::binary) << std::string(512, 'U');
    std::vector<std::string> args = {"--geometry1", "1,1,1", "--image1", image};
    for (const std::string& word : c.rest) args.push_back(word == "SMALL" ? small : word);
    pcsim_test::Result r = RunPcsim(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(std::filesystem::exists(image), c.imageAfter);
    if (c.imageExists) EXPECT_EQ(ReadAll(image), std::string(512, 'U'));
    EXPECT_EQ(ReadAll(small), "abc");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PcsimRefusedRun,
    testing::Values(
        RefusedRunCase{"SecondImageRefused",
                       false,
                       {"--keys", "E", "--image2", "SMALL", "physfmt"},
                       66,
                       false},
        RefusedRunCase{
            "ExecutableUnreadable", false, {"--keys", "E", "run", "SMALL.EXE"}, 64, false},
        RefusedRunCase{"TailTooLong", false, {"trailmod", "+" + std::string(130, 'A')}, 64, false},
        RefusedRunCase{"NoTerminal", false, {"physfmt"}, 64, false},
        RefusedRunCase{"UsersImageKept", true, {"physfmt"}, 64, true},
        RefusedRunCase{"RunStarted", false, {"--keys", "E", "physfmt"}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PcsimEnds, ImageWriteErrorFailsTheFormatAndIs66) {
    // The file size limit stops writes into the image after two tracks and a
    // bit. It holds for writes, not for zeroing in place, so the image goes on
    // tmpfs, which zero-fills by writing.
    if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
    const std::string image = "/dev/shm/pcsim-write-error-" + std::to_string(getpid()) + ".img";
    { std::ofstream(image, std::ios::binary) << std::string(10 * 17 * 512, '\x5A'); }
    Scratch dir;
    pcsim_test::Result r =
        RunPcsim({"--keys", "1,Enter", "--geometry1", "5,2,17", "--image1", image, "--screen",
                  dir / "s.txt", "--trace", dir / "t.txt", "physfmt"},
                 "trap '' XFSZ; ulimit -f 40;");
    std::filesystem::remove(image);
    EXPECT_EQ(r.status, 66) << r.err;
    EXPECT_NE(r.err.find("image I/O error"), std::string::npos) << r.err;
    std::vector<std::string> trace = Lines(ReadAll(dir / "t.txt"));
    ASSERT_EQ(trace.size(), 7u);  // 11h, 0Ch, 0Ch, 08h, two tracks, the failing third
    EXPECT_NE(trace[6].find("CF=1"), std::string::npos);
    std::vector<std::string> screen = Lines(ReadAll(dir / "s.txt"));
    ASSERT_EQ(screen.size(), 52u);
    EXPECT_EQ(screen[18].substr(14, 45), "           FAILED FORMAT                     ");
}

}  // namespace
