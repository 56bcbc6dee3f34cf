// The served interrupts that take a far pointer, with the pointer at the end
// of memory and at the end of its segment: a buffer that ends on the last
// byte is served, one a byte longer stops the run as a machine fault that
// names the service, the pointer and the size, and nothing past 1 MB is
// read or written. The test lays the bytes there itself, as no program may
// write outside its block.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hand_made_exe.h"
#include "sim/emulator/cpu_run.h"
#include "sim/emulator/dos_loader.h"
#include "sim/emulator/mz_executable.h"
#include "sim/model/machine.h"

namespace {

using Bytes = std::vector<uint8_t>;

using exe_test::Join;
using exe_test::Point;
Bytes DsDx(uint16_t s, uint16_t o) { return Point(0xD8, s, 0xBA, o); }
Bytes DsSi(uint16_t s, uint16_t o) { return Point(0xD8, s, 0xBE, o); }
Bytes EsBx(uint16_t s, uint16_t o) { return Point(0xC0, s, 0xBB, o); }
Bytes Ah(uint8_t function) { return {0xB4, function}; }
Bytes Ax(uint16_t value) { return {0xB8, uint8_t(value), uint8_t(value >> 8)}; }
Bytes Int(uint8_t number) { return {0xCD, number}; }
using exe_test::Exit;

struct FarCase {
    const char* name;
    Bytes code;
    std::map<uint32_t, uint8_t> laid;  // linear address: byte, before the run
    std::vector<sim::Key> keys;
    bool servesInt2e;
    const char* fault;                    // in the message; nullptr: the run exits with 0
    std::map<uint32_t, uint8_t> written;  // linear address: byte, after the run
};

void PrintTo(const FarCase& c, std::ostream* out) { *out << c.name; }

class FarPointer : public testing::TestWithParam<FarCase> {};

TEST_P(FarPointer, IsServedInsideMemoryOrStopsTheRunSayingWhy) {
    const FarCase& c = GetParam();
    auto machine = std::make_unique<sim::Machine>();
    sim::InterpreterConfig interpreter;
    interpreter.servesInt2e = c.servesInt2e;
    sim::StartPrimaryInterpreter(machine->dos, {"COMSPEC=C:\\COMMAND.COM"}, interpreter);
    sim::emulator::MzExecutable exe;
    sim::emulator::EntryState entry{};
    std::string error;
    exe_test::HandMadeExe made;
    made.code = Join({c.code, Exit});
    ASSERT_TRUE(sim::emulator::ParseMzExecutable(exe_test::Bytes(made), exe, error)) << error;
    ASSERT_TRUE(sim::emulator::LoadExecutable(machine->dos, exe, "C:\\T.EXE", "", std::nullopt,
                                              entry, error))
        << error;
    for (const auto& [address, byte] : c.laid) machine->dos.memory.bytes.at(address) = byte;
    for (const sim::Key& key : c.keys) machine->keyboard.Type(key);
    sim::emulator::CpuRunLimits limits;
    limits.instructions = 10'000;
    const sim::RunOutcome outcome =
        sim::RunProgram(*machine, [&] { sim::emulator::RunOnCpu(*machine, entry, limits); });

    ASSERT_EQ(machine->dos.memory.bytes.size(), 0x100000u) << "memory grew";
    if (c.fault) {
        EXPECT_EQ(outcome.end, sim::RunEnd::MachineFault) << outcome.message;
        EXPECT_NE(outcome.message.find(c.fault), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("(CS:IP past the int)"), std::string::npos)
            << outcome.message;
    } else {
        EXPECT_EQ(outcome.end, sim::RunEnd::Exited) << outcome.message;
        EXPECT_EQ(outcome.returnCode, 0);
    }
    for (const auto& [address, byte] : c.written)
        EXPECT_EQ(machine->dos.memory.bytes[address], byte) << std::hex << address;
}

const sim::Key Enter = sim::Key::Ascii(0x0D);

INSTANTIATE_TEST_SUITE_P(
    Services, FarPointer,
    testing::Values(
        // int 21h 09h: the text up to its '$'.
        FarCase{"TextWhoseDollarIsMemorysLastByte",
                Join({DsDx(0xFFFF, 0x000E), Ah(0x09), Int(0x21)}),
                {{0xFFFFE, 'A'}, {0xFFFFF, '$'}},
                {},
                true,
                nullptr,
                {}},
        FarCase{"TextRunningOffTheEndOfMemory",
                Join({DsDx(0xFFFF, 0x000E), Ah(0x09), Int(0x21)}),
                {{0xFFFFE, 'A'}, {0xFFFFF, 'B'}},
                {},
                true,
                "int 21h AH=09h: the text without its '$' at FFFF:000E (2 bytes) runs past the "
                "end of memory",
                {}},
        FarCase{"TextPastTheEndOfMemory",
                Join({DsDx(0xFFFF, 0x0010), Ah(0x09), Int(0x21)}),
                {{0x00000, '$'}},
                {},
                true,
                "at FFFF:0010 (0 bytes) runs past the end of memory",
                {}},
        FarCase{"TextRunningOffItsSegment",
                Join({DsDx(0x2000, 0xFFFF), Ah(0x09), Int(0x21)}),
                {{0x2FFFF, 'A'}, {0x30000, '$'}},
                {},
                true,
                "at 2000:FFFF (1 byte) runs past the end of its segment",
                {}},
        // int 21h 0Ah: the line buffer, its size in its first byte.
        FarCase{"LineBufferEndingOnMemorysLastByte",
                Join({DsDx(0xFFFF, 0x000D), Ah(0x0A), Int(0x21)}),
                {{0xFFFFD, 1}, {0xFFFFE, 0x55}, {0xFFFFF, 0x55}},
                {Enter},
                true,
                nullptr,
                {{0xFFFFE, 0}, {0xFFFFF, 0x0D}}},
        FarCase{"LineBufferOneBytePastMemory",
                Join({DsDx(0xFFFF, 0x000D), Ah(0x0A), Int(0x21)}),
                {{0xFFFFD, 2}, {0xFFFFE, 0x55}, {0xFFFFF, 0x55}},
                {sim::Key::Ascii('x'), Enter},
                true,
                "int 21h AH=0Ah: the line buffer at FFFF:000D (4 bytes) runs past the end of "
                "memory",
                {{0xFFFFE, 0x55}, {0xFFFFF, 0x55}}},
        // A size of 0 returns at once, reading no key: only its first byte is DOS's.
        FarCase{"EmptyLineBufferOnMemorysLastByte",
                Join({DsDx(0xFFFF, 0x000F), Ah(0x0A), Int(0x21)}),
                {},
                {},
                true,
                nullptr,
                {}},
        FarCase{"LineBufferAcrossItsSegmentEnd",
                Join({DsDx(0x2000, 0xFFFE), Ah(0x0A), Int(0x21)}),
                {{0x2FFFE, 1}},
                {Enter},
                true,
                "the line buffer at 2000:FFFE (3 bytes) runs past the end of its segment",
                {{0x2FFFF, 0}}},
        // int 2Eh: the command block, its count byte, the text and the CR.
        FarCase{"CommandBlockEndingOnMemorysLastByte",
                Join({DsSi(0xFFFF, 0x000E), Int(0x2E)}),
                {{0xFFFFE, 0}, {0xFFFFF, 0x0D}},
                {},
                true,
                nullptr,
                {}},
        FarCase{"CommandBlockPastMemory",
                Join({DsSi(0xFFFF, 0x000F), Int(0x2E)}),
                {{0xFFFFF, 0}},
                {},
                true,
                "int 2Eh: the command block at FFFF:000F (2 bytes) runs past the end of memory",
                {}},
        FarCase{"LongCommandBlockPastMemory",
                Join({DsSi(0xFFFF, 0x0000), Int(0x2E)}),
                {{0xFFFF0, 0x7F}},
                {},
                true,
                "int 2Eh: the command block at FFFF:0000 (129 bytes) runs past the end of memory",
                {}},
        // An interpreter that does not serve int 2Eh reads nothing there.
        FarCase{"CommandBlockPastMemoryUnserved",
                Join({DsSi(0xFFFF, 0x000F), Int(0x2E)}),
                {},
                {},
                false,
                nullptr,
                {}},
        // int 13h 05h: a format sends the sector table at ES:BX, 512 bytes.
        FarCase{"FormatTableEndingOnMemorysLastByte",
                Join({EsBx(0xFFE0, 0x0000),
                      Ax(0x0501),
                      {0xB9, 0x01, 0x00, 0xBA, 0x80, 0x00},
                      Int(0x13)}),
                {},
                {},
                true,
                nullptr,
                {}},
        FarCase{"FormatTablePastMemory",
                Join({EsBx(0xFFE0, 0x0001),
                      Ax(0x0501),
                      {0xB9, 0x01, 0x00, 0xBA, 0x80, 0x00},
                      Int(0x13)}),
                {},
                {},
                true,
                "int 13h AH=05h: the sector table at FFE0:0001 (512 bytes) runs past the end of "
                "memory",
                {}},
        // int 21h 25h: the handler's address is kept in the vector table, not followed.
        FarCase{"VectorToMemorysLastByte",
                Join({DsDx(0xFFFF, 0x000F), Ax(0x2560), Int(0x21)}),
                {},
                {},
                true,
                nullptr,
                {{0x180, 0x0F}, {0x181, 0x00}, {0x182, 0xFF}, {0x183, 0xFF}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
