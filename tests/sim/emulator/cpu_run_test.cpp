// The emulator harness on tiny hand-made executables: how each kind of end
// comes out (DOS exit, the model's own ends, CPU exceptions, unknown
// services, memory past 1 MB, the instruction bound), and the MZ loader.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim/emulator/cpu_run.h"
#include "sim/emulator/dos_loader.h"
#include "sim/emulator/mz_executable.h"
#include "sim/model/machine.h"
#include "tests/sim/emulator/hand_made_exe.h"

namespace {

using sim::emulator::MzExecutable;

struct Loaded {
    std::unique_ptr<sim::Machine> machine = std::make_unique<sim::Machine>();
    sim::emulator::EntryState entry{};
};

Loaded Load(const std::vector<uint8_t>& file) {
    Loaded l;
    sim::StartPrimaryInterpreter(l.machine->dos, {"COMSPEC=C:\\COMMAND.COM"});
    MzExecutable exe;
    std::string error;
    EXPECT_TRUE(sim::emulator::ParseMzExecutable(file, exe, error)) << error;
    EXPECT_TRUE(sim::emulator::LoadExecutable(l.machine->dos, exe, "C:\\T.EXE", " tail",
                                              std::nullopt, l.entry, error))
        << error;
    return l;
}

struct EndCase {
    const char* name;
    std::vector<uint8_t> code;
    std::vector<sim::Key> keys;
    sim::RunEnd end;
    uint8_t returnCode;
    const char* messagePart;  // with %s for the code segment
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class CpuRunEnd : public testing::TestWithParam<EndCase> {};

TEST_P(CpuRunEnd, ComesOutAsTheModelsProgramEnd) {
    const EndCase& c = GetParam();
    Loaded l = Load(exe_test::Bytes(c.code));
    for (const sim::Key& key : c.keys) l.machine->keyboard.Type(key);
    sim::emulator::CpuRunLimits limits;
    limits.instructions = 10'000;
    const sim::RunOutcome outcome =
        sim::RunProgram(*l.machine, [&] { sim::emulator::RunOnCpu(*l.machine, l.entry, limits); });
    EXPECT_EQ(outcome.end, c.end) << outcome.message;
    EXPECT_EQ(outcome.returnCode, c.returnCode);
    char segment[8];
    std::snprintf(segment, sizeof segment, "%04X", l.entry.cs);
    std::string expected = c.messagePart;
    if (size_t at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, segment);
    EXPECT_NE(outcome.message.find(expected), std::string::npos) << outcome.message;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CpuRunEnd,
    testing::Values(
        EndCase{"DosExitWithCode", {0xB8, 0x03, 0x4C, 0xCD, 0x21}, {}, sim::RunEnd::Exited, 3, ""},
        EndCase{"Interrupt20", {0xCD, 0x20}, {}, sim::RunEnd::Exited, 0, ""},
        // mov ah,08h; int 21h with a break key waiting: the model's break end.
        EndCase{"BreakDuringKeyRead",
                {0xB4, 0x08, 0xCD, 0x21, 0xEB, 0xFE},
                {sim::Key::Break()},
                sim::RunEnd::Break,
                0,
                ""},
        EndCase{"NoKeyLeft",
                {0xB4, 0x08, 0xCD, 0x21, 0xEB, 0xFE},
                {},
                sim::RunEnd::KeysUsedUp,
                0,
                "key"},
        // Key read, then exit with the key as the code: the run goes on after a service.
        EndCase{"KeyThenExit",
                {0xB4, 0x08, 0xCD, 0x21, 0xB4, 0x4C, 0xCD, 0x21},
                {sim::Key::Ascii('A')},
                sim::RunEnd::Exited,
                'A',
                ""},
        // xor ax,ax; div al
        EndCase{"DivideError",
                {0x31, 0xC0, 0xF6, 0xF0},
                {},
                sim::RunEnd::MachineFault,
                0,
                "CPU exception 0 (divide error) at %s:0002"},
        EndCase{"InvalidOpcode",
                {0x90, 0x0F, 0x0B},
                {},
                sim::RunEnd::MachineFault,
                0,
                "Invalid instruction (UC_ERR_INSN_INVALID) at %s:0001"},
        EndCase{"Breakpoint", {0xCC}, {}, sim::RunEnd::MachineFault, 0, "(breakpoint)"},
        EndCase{"UnknownDosFunction",
                {0xB4, 0xFF, 0xCD, 0x21},
                {},
                sim::RunEnd::MachineFault,
                0,
                "unknown service int 21h AH=FFh"},
        EndCase{"UnknownInterrupt", {0xCD, 0x99}, {}, sim::RunEnd::MachineFault, 0, "int 99h"},
        // mov ax,0200h; mov bx,0100h; int 10h: the cursor of page 1, which
        // the model does not have.
        EndCase{"VideoOnAnotherPage",
                {0xB8, 0x00, 0x02, 0xBB, 0x00, 0x01, 0xCD, 0x10},
                {},
                sim::RunEnd::MachineFault,
                0,
                "int 10h AH=02h"},
        // 08h on drive 80h, then exit code 1 only if ES:DI is F000:EFC7,
        // where such a BIOS leaves its diskette parameter table.
        EndCase{"DiskParametersChangeEsDi",
                {0xB8, 0x00, 0x08, 0xBA, 0x80, 0x00, 0xCD, 0x13, 0x8C, 0xC0, 0x3D,
                 0x00, 0xF0, 0x75, 0x0B, 0x81, 0xFF, 0xC7, 0xEF, 0x75, 0x05, 0xB8,
                 0x01, 0x4C, 0xCD, 0x21, 0xB8, 0x00, 0x4C, 0xCD, 0x21},
                {},
                sim::RunEnd::Exited,
                1,
                ""},
        EndCase{"UnknownDiskFunction",
                {0xB4, 0x02, 0xCD, 0x13},
                {},
                sim::RunEnd::MachineFault,
                0,
                "int 13h AH=02h"},
        // mov eax,[200000h] with 32-bit addressing: past the first megabyte.
        EndCase{"ReadPastOneMegabyte",
                {0x67, 0x66, 0xA1, 0x00, 0x00, 0x20, 0x00},
                {},
                sim::RunEnd::MachineFault,
                0,
                "CPU emulator stop"},
        // xor ax,ax; mov es,ax; mov byte [es:0],1: the vector table is not the program's.
        EndCase{"WriteOutsideTheBlock",
                {0x31, 0xC0, 0x8E, 0xC0, 0x26, 0xC6, 0x06, 0x00, 0x00, 0x01},
                {},
                sim::RunEnd::MachineFault,
                0,
                "outside the program's memory block, at %s:0004"},
        // Nothing interrupts the model's CPU, so a halt is the end of the run.
        EndCase{"HaltWithInterruptsOff",
                {0x90, 0xFA, 0xF4},
                {},
                sim::RunEnd::MachineFault,
                0,
                "the processor halted at %s:0002"},
        EndCase{"HaltWithInterruptsOn",
                {0xFB, 0xF4, 0xEB, 0xFE},
                {},
                sim::RunEnd::MachineFault,
                0,
                "the processor halted at %s:0001"},
        EndCase{"EndlessLoop",
                {0xEB, 0xFE},
                {},
                sim::RunEnd::MachineFault,
                0,
                "went past 10000 instructions at %s:0000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MzLoader, PlacesTheModuleAbovePspAndRelocatesIt) {
    // mov ax, 0012h (its immediate relocated); int 20h
    Loaded l = Load(exe_test::Bytes(
        {.code = {0xB8, 0x12, 0x00, 0xCD, 0x20}, .relocations = {{0x0001, 0x0000}}}));
    const sim::Dos& dos = l.machine->dos;
    const uint16_t loadSegment = uint16_t(dos.program.psp + 0x10);
    EXPECT_EQ(l.entry.cs, loadSegment);
    EXPECT_EQ(l.entry.ds, dos.program.psp);
    EXPECT_EQ(l.entry.es, dos.program.psp);
    EXPECT_EQ(l.entry.ss, loadSegment + 1);
    EXPECT_EQ(l.entry.sp, 0x100);
    EXPECT_EQ(dos.memory.Byte(loadSegment, 0), 0xB8);
    EXPECT_EQ(dos.memory.Word(loadSegment, 1), uint16_t(0x0012 + loadSegment));
    // The PSP that DOS built: int 20h, the tail, the environment copy.
    EXPECT_EQ(dos.memory.Word(dos.program.psp, 0), 0x20CD);
    EXPECT_EQ(dos.memory.Byte(dos.program.psp, 0x80), 5);
    EXPECT_EQ(dos.memory.Byte(dos.program.psp, 0x86), 0x0D);
    EXPECT_NE(dos.memory.Word(dos.program.psp, 0x2C), 0);
}

TEST(MzLoader, RefusesABlockTooSmallForTheModuleAndItsMinimum) {
    sim::Machine machine;
    sim::StartPrimaryInterpreter(machine.dos, {"COMSPEC=C:\\COMMAND.COM"});
    MzExecutable exe;
    std::string error;
    ASSERT_TRUE(sim::emulator::ParseMzExecutable(exe_test::Bytes(std::vector<uint8_t>(40, 0x90)),
                                                 exe, error));
    sim::emulator::EntryState entry;
    // PSP 10h + module 3 + minimum 10h paragraphs.
    EXPECT_FALSE(sim::emulator::LoadExecutable(machine.dos, exe, "C:\\T.EXE", "", uint16_t(0x22),
                                               entry, error));
    EXPECT_NE(error.find("not enough memory"), std::string::npos) << error;
}

TEST(MzLoader, RefusesFilesThatAreNotMz) {
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {'M', 'Z'},
        std::vector<uint8_t>(64, 0),
    };
    for (const auto& file : bad) {
        MzExecutable exe;
        std::string error;
        EXPECT_FALSE(sim::emulator::ParseMzExecutable(file, exe, error));
    }
    // A header that claims more pages than the file has.
    std::vector<uint8_t> file = exe_test::Bytes({0xCD, 0x20});
    file[4] = 9;
    MzExecutable exe;
    std::string error;
    EXPECT_FALSE(sim::emulator::ParseMzExecutable(file, exe, error));
    EXPECT_NE(error.find("sizes"), std::string::npos);
}

}  // namespace

namespace {

// Through pcsim: an emulator stop ends pcsim with its machine-fault status
// and says where the CPU was.
TEST(PcsimRun, EmulatorStopIsAMachineFaultNamingThePlace) {
    const std::string command = std::string(PCSIM_PATH) +
                                " --instructions 5000 --keys 1,Enter run " + DOS_DIR +
                                "/PHYSFMT.EXE 2>&1 >/dev/null";
    std::string err;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) err.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 66) << err;
    EXPECT_NE(err.find("machine fault: the run went past 5000 instructions at "), std::string::npos)
        << err;
}

}  // namespace
