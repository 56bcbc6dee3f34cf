// The DOS executables' limits on the emulated CPU. Each executable's runs
// through its main paths and failures stay within half of the stack that
// the start-up guarantees; and the harness stops a run whose stack runs
// over its bottom or that writes outside its memory block, with a message.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "sim/emulator/cpu_run.h"
#include "sim/emulator/dos_loader.h"
#include "sim/emulator/mz_executable.h"
#include "sim/model/machine.h"
#include "tests/sim/emulator/hand_made_exe.h"

namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Executable(const std::string& name) {
    return std::string(DOS_DIR) + "/" + name + ".EXE";
}

// A run of one executable, as the scenario tests make them.
struct StackCase {
    const char* name;
    const char* executable;
    std::vector<std::string> options;    // pcsim's, before "run"
    std::vector<std::string> arguments;  // the program's
};

const std::vector<std::string> Format = {"--geometry1", "3,2,17", "--keys", "1,Enter"};
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const StackCase StackCases[] = {
    {"FormatCompletes", "PHYSFMT", Format, {}},
    {"FormatOnDrive2", "PHYSFMT", {"--geometry2", "3,2,17", "--keys", "2,Enter"}, {}},
    {"WrongKeysThenExit", "PHYSFMT", {"--keys", "3,x,F1,Up,e"}, {}},
    {"RecalibrationRetried", "PHYSFMT", With(Format, {"--fail", "11#1"}), {}},
    {"RecalibrationFails", "PHYSFMT", With(Format, {"--fail", "11"}), {}},
    {"InitializationFails", "PHYSFMT", With(Format, {"--fail", "0C@640"}), {}},
    {"DriveParametersFail", "PHYSFMT", With(Format, {"--fail", "08"}), {}},
    {"TrackFails", "PHYSFMT", With(Format, {"--fail", "05@1,1"}), {}},
    {"SeekToZeroFails", "PHYSFMT", With(Format, {"--fail", "0C@0#2"}), {}},
    {"BreakAtConfirmation", "PHYSFMT", {"--keys", "1,Break"}, {}},
    {"AddDirectory", "TRAILMOD", {"--stdout", "-", "--env", "PATH=C:\\DOS"}, {"+C:\\UTIL"}},
    {"RemoveDirectory",
     "TRAILMOD",
     {"--stdout", "-", "--env", "PATH=C:\\DOS;C:\\UTIL;C:\\DOS"},
     {"-c:\\dos"}},
    {"RemoveWithoutPath", "TRAILMOD", {"--stdout", "-"}, {"-X"}},
    {"Usage", "TRAILMOD", {"--stdout", "-"}, {"+A", "+B"}},
    {"TooLong",
     "TRAILMOD",
     {"--stdout", "-", "--env", "PATH=" + std::string(70, 'A')},
     {"+C:\\UTIL"}},
    {"ReleaseRefused",
     "TRAILMOD",
     {"--stdout", "-", "--memory", "2000", "--env", "PATH=C:\\DOS"},
     {"+C:\\UTIL"}},
    {"FormsTypedValues",
     "FORMS",
     {"--date", "2026-12-22", "--time", "10:11:12.50", "--keys",
      "H,I,Enter,8,Enter,2,.,5,Enter,x,z,p"},
     {}},
    {"FormsRejectedEntries",
     "FORMS",
     {"--date", "2026-12-22", "--time", "10:11:12.50", "--keys",
      "X,Enter,9,9,Enter,8,Enter,a,b,c,Enter,1,e,5,Enter,Enter,3,c,y,q"},
     {}},
};

// The shipped 8086 build's executables, run as on an 8086, and the g++
// cross-check build's.
enum class Build { Gxx, I8086 };

void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(Build b, std::ostream* out) { *out << (b == Build::I8086 ? "8086" : "g++"); }

class DosStack : public testing::TestWithParam<std::tuple<StackCase, Build>> {};

TEST_P(DosStack, RunsWithinHalfTheStack) {
    const auto& [c, build] = GetParam();
    const std::string exe = build == Build::I8086
                                ? Executable(c.executable)
                                : std::string(DOS386_DIR) + "/" + c.executable + ".EXE";
    if (!fs::exists(exe)) GTEST_SKIP() << exe << " was not built";
    char pattern[] = "/tmp/dos_limits_XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    std::string command = Quote(PCSIM_PATH) + " --stack-report";
    if (build == Build::I8086) command += " --cpu 8086";
    for (const std::string& o : c.options) command += " " + Quote(o);
    command += " run " + Quote(exe);
    for (const std::string& a : c.arguments) command += " " + Quote(a);
    command += " >/dev/null 2>" + Quote((dir / "errors").string());
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "errors");
    const std::string errors((std::istreambuf_iterator<char>(in)), {});
    fs::remove_all(dir);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 66) << errors;  // no machine fault: no overflow, no stray write
    unsigned deepest = 0, size = 0;
    const size_t at = errors.find("deepest stack: ");
    ASSERT_NE(at, std::string::npos) << errors;
    ASSERT_EQ(std::sscanf(errors.c_str() + at, "deepest stack: %u of %u bytes", &deepest, &size),
              2);
    EXPECT_EQ(size, 1024u);
    EXPECT_GT(deepest, 0u);
    EXPECT_LE(deepest, size / 2) << c.executable << " needs more of its stack";
    RecordProperty("deepest_stack", int(deepest));
    std::printf("%s%s %s: deepest stack %u of %u bytes\n", c.executable,
                build == Build::Gxx ? " (g++)" : "", c.name, deepest, size);
}

INSTANTIATE_TEST_SUITE_P(Runs, DosStack,
                         testing::Combine(testing::ValuesIn(StackCases),
                                          testing::Values(Build::I8086, Build::Gxx)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Build::Gxx ? "_Gxx" : "");
                         });

struct Ran {
    sim::RunOutcome outcome;
    sim::emulator::CpuRunStatistics statistics;
};

Ran RunExe(const std::vector<uint8_t>& code, std::optional<uint16_t> memory = std::nullopt) {
    auto machine = std::make_unique<sim::Machine>();
    sim::StartPrimaryInterpreter(machine->dos, {"COMSPEC=C:\\COMMAND.COM"});
    sim::emulator::MzExecutable exe;
    sim::emulator::EntryState entry{};
    std::string error;
    EXPECT_TRUE(sim::emulator::ParseMzExecutable(exe_test::Bytes(code), exe, error)) << error;
    EXPECT_TRUE(
        sim::emulator::LoadExecutable(machine->dos, exe, "C:\\T.EXE", "", memory, entry, error))
        << error;
    Ran ran;
    sim::emulator::CpuRunLimits limits;
    limits.instructions = 1'000'000;
    ran.outcome = sim::RunProgram(
        *machine, [&] { sim::emulator::RunOnCpu(*machine, entry, limits, &ran.statistics); });
    return ran;
}

// Moves SP to the stack's top as the start-up does (FFF0h in a block of all
// memory), then runs `body`, then ends with DOS 4Ch.
std::vector<uint8_t> OnOwnStack(std::vector<uint8_t> body) {
    std::vector<uint8_t> code = {0xBC, 0xF0, 0xFF};  // mov sp, 0FFF0h
    code.insert(code.end(), body.begin(), body.end());
    code.insert(code.end(), {0xB8, 0x00, 0x4C, 0xCD, 0x21});  // mov ax, 4C00h; int 21h
    return code;
}

struct GuardCase {
    const char* name;
    std::vector<uint8_t> code;
    sim::RunEnd end;
    const char* messagePart;
    unsigned deepest;  // when the run ends normally
};

const GuardCase GuardCases[] = {
    // mov cx, 300; push ax; loop -3
    {"Push600Bytes", OnOwnStack({0xB9, 0x2C, 0x01, 0x50, 0xE2, 0xFD}), sim::RunEnd::Exited, "",
     600},
    // mov cx, 512; push ax; loop -3: exactly the whole stack
    {"PushTheWholeStack", OnOwnStack({0xB9, 0x00, 0x02, 0x50, 0xE2, 0xFD}), sim::RunEnd::Exited, "",
     1024},
    // mov cx, 600; push ax; loop -3
    {"PushPastTheBottom", OnOwnStack({0xB9, 0x58, 0x02, 0x50, 0xE2, 0xFD}),
     sim::RunEnd::MachineFault, "stack overflow", 0},
    // a call that calls itself
    {"EndlessRecursion", OnOwnStack({0xE8, 0xFD, 0xFF}), sim::RunEnd::MachineFault,
     "stack overflow", 0},
    // data below the stack written while SP is at the top: no overflow
    // push ss; pop ds; mov byte [0F000h], 1
    {"DataBelowTheStack", OnOwnStack({0x16, 0x1F, 0xC6, 0x06, 0x00, 0xF0, 0x01}),
     sim::RunEnd::Exited, "", 2},
    // mov ax, 40h; mov ds, ax; mov byte [0], 1: the BIOS data area
    {"WriteBelowTheBlock", OnOwnStack({0xB8, 0x40, 0x00, 0x8E, 0xD8, 0xC6, 0x06, 0x00, 0x00, 0x01}),
     sim::RunEnd::MachineFault, "outside the program's memory block", 0},
    // mov ax, 0B800h; mov es, ax; mov byte es:[0], 41h: the text page
    {"WriteToVideoMemory",
     OnOwnStack({0xB8, 0x00, 0xB8, 0x8E, 0xC0, 0x26, 0xC6, 0x06, 0x00, 0x00, 0x41}),
     sim::RunEnd::MachineFault, "outside the program's memory block", 0},
};

class HarnessGuard : public testing::TestWithParam<GuardCase> {};

TEST_P(HarnessGuard, StopsTheRunWithAMessageOrMeasuresTheStack) {
    const GuardCase& c = GetParam();
    const Ran ran = RunExe(c.code);
    EXPECT_EQ(ran.outcome.end, c.end) << ran.outcome.message;
    EXPECT_NE(ran.outcome.message.find(c.messagePart), std::string::npos) << ran.outcome.message;
    if (c.end == sim::RunEnd::Exited) {
        EXPECT_EQ(ran.statistics.stackBytes, 1024u);
        EXPECT_EQ(ran.statistics.deepestStack, c.deepest);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, HarnessGuard, testing::ValuesIn(GuardCases),
                         [](const testing::TestParamInfo<GuardCase>& info) {
                             return info.param.name;
                         });

// A block too small for the 1 KB stack: the program keeps its start-up stack,
// and no stack is measured or guarded.
TEST(HarnessGuard, BlockWithoutRoomForTheStackHasNoStackToMeasure) {
    const Ran ran = RunExe({0x50, 0x58, 0xB8, 0x00, 0x4C, 0xCD, 0x21}, uint16_t(0x40));
    EXPECT_EQ(ran.outcome.end, sim::RunEnd::Exited) << ran.outcome.message;
    EXPECT_EQ(ran.statistics.stackBytes, 0u);
    EXPECT_EQ(ran.statistics.deepestStack, 0u);
}

}  // namespace
