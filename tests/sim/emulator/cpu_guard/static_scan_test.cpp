// The static scan of tests/checks/check_8086.sh on the nasm fixtures: it names every
// instruction the 8086 lacks by its offset in the code segment, passes 8086
// code, and takes the code segment's end from the caller, the link map or
// the header.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "lacking_forms.h"
#include "tests/pcsim/run_pcsim.h"

namespace {

using cpu_guard_test::Fixture;
using cpu_guard_test::LackingForm;
using cpu_guard_test::LackingForms;

struct ScanResult {
    int status;
    std::string output;
};

ScanResult Scan(const std::string& arguments, const std::string& tool = CHECK_8086_PATH) {
    const std::string command = "CHECK_8086=" + pcsim_test::Quote(tool) + " " +
                                std::string(SOURCE_DIR) + "/tests/checks/check_8086.sh " +
                                arguments + " 2>&1";
    ScanResult r{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.output.append(buffer, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(StaticScan, NamesEveryInstructionTheEightySixLacksByItsOffset) {
    const ScanResult r = Scan(pcsim_test::Quote(Fixture("lacking.exe")));
    EXPECT_EQ(r.status, 1) << r.output;
    for (const LackingForm& f : LackingForms)
        EXPECT_NE(r.output.find(std::string("\n  ") + f.ip + "  "), std::string::npos)
            << f.name << "\n"
            << r.output;
}

TEST(StaticScan, PassesEightySixCodeAndLeavesTheDataSegmentOut) {
    const ScanResult r = Scan(pcsim_test::Quote(Fixture("clean8086.exe")));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("8086 instructions only"), std::string::npos) << r.output;
}

// Where the code segment ends: a code size given, or the link map beside
// the file (GNU ld's or nasm's). Each cuts the fixture before its first form.
TEST(StaticScan, EndsTheCodeWhereTheCallerOrTheLinkMapSays) {
    EXPECT_EQ(Scan("--code-size 0x100 " + pcsim_test::Quote(Fixture("lacking.exe"))).status, 0);

    const char* maps[] = {
        " .text          0x0000000000000000      0x3f0\n"
        "                0x0000000000000100                __code_data_start = .\n",
        "Real              Virtual           Name\n"
        "              20                 0  start\n"
        "             120               100  __code_data_start\n",
    };
    for (const char* map : maps) {
        pcsim_test::Scratch scratch;
        std::ifstream in(Fixture("lacking.exe"), std::ios::binary);
        std::ofstream(scratch / "LACKING.EXE", std::ios::binary) << in.rdbuf();
        std::ofstream(scratch / "LACKING.map") << map;
        const ScanResult r = Scan(pcsim_test::Quote(scratch / "LACKING.EXE"));
        EXPECT_EQ(r.status, 0) << map << r.output;
        EXPECT_NE(r.output.find("code to 0100 by LACKING.map"), std::string::npos) << r.output;
    }
    // Not an executable at all.
    EXPECT_EQ(Scan(pcsim_test::Quote(std::string(SOURCE_DIR) + "/README.md")).status, 1);
}

// Every way the scan cannot run says why.
TEST(StaticScan, SaysWhyItCannotRun) {
    const std::string exe = pcsim_test::Quote(Fixture("clean8086.exe"));
    const struct {
        const char* what;
        std::string arguments, tool;
        int status;
        const char* message;
    } cases[] = {
        {"no tool", exe, "/nonexistent/check_8086", 2, "no check_8086 tool at /nonexistent"},
        {"no file", "", CHECK_8086_PATH, 2, "no executable named"},
        {"no code size", "--code-size", CHECK_8086_PATH, 2, "--code-size needs a value"},
        {"a code size that is none", "--code-size 12x " + exe, CHECK_8086_PATH, 2,
         "not a number of bytes"},
        {"a missing file", "/nonexistent/X.EXE", CHECK_8086_PATH, 1, "not an MZ executable"},
        {"a code segment past the image", "--code-size 0x10000 " + exe, CHECK_8086_PATH, 1,
         "does not lie in the load image"},
    };
    for (const auto& c : cases) {
        const ScanResult r = Scan(c.arguments, c.tool);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << "\n" << r.output;
    }
}

}  // namespace
