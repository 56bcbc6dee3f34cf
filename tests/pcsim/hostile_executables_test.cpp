// Executables written to break the loader and the served interrupts, made
// byte by byte in a scratch folder and run with pcsim run: a malformed file
// or one DOS could not load is refused before it runs (status 64), a far
// pointer that runs off memory or its segment stops the run as a machine
// fault (status 66); each says why in a line, and the folder is as it was.
// The loads at the edge of what fits run to their end.
#include <gtest/gtest.h>

#include "run_pcsim.h"
#include "tests/sim/emulator/hand_made_exe.h"

namespace {

using Bytes = std::vector<uint8_t>;

using exe_test::Exit;
using exe_test::Join;
using exe_test::Point;

exe_test::HandMadeExe Program(Bytes code) {
    exe_test::HandMadeExe exe;
    exe.code = Join({code, Exit});
    return exe;
}

exe_test::HandMadeExe Sized(size_t moduleBytes) {
    exe_test::HandMadeExe exe = Program({});
    exe.moduleBytes = moduleBytes;
    return exe;
}

exe_test::HandMadeExe Relocated(uint16_t offset, uint16_t segment) {
    exe_test::HandMadeExe exe = Program({});
    exe.relocations = {{offset, segment}};
    return exe;
}

Bytes WithWord(Bytes file, size_t at, uint16_t value) {
    file[at] = uint8_t(value);
    file[at + 1] = uint8_t(value >> 8);
    return file;
}

struct HostileCase {
    const char* name;
    Bytes file;
    std::vector<std::string> options;  // pcsim's, before run
    int status;
    const char* phrase;  // in the message; "" for a run that ends as the program says
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileExecutable : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileExecutable, EndsWithItsStatusAndMessageWritingNothing) {
    const HostileCase& c = GetParam();
    pcsim_test::Scratch dir;
    {
        std::ofstream out(dir / "HOSTILE.EXE", std::ios::binary);
        out.write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
        ASSERT_TRUE(out.good()) << "the executable could not be written to " << dir / "";
    }
    const std::map<std::string, std::string> before = pcsim_test::Snapshot(dir / "");
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--keys", "Enter", "run", dir / "HOSTILE.EXE"});
    const pcsim_test::Result r = pcsim_test::RunPcsim(args, "timeout 60");
    EXPECT_EQ(r.status, c.status) << r.err;
    if (*c.phrase) {
        EXPECT_NE(r.err.find(c.phrase), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 400u) << "a message to read, not a dump";
    } else {
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    if (c.status == 64) {
        EXPECT_TRUE(r.out.empty()) << "the program ran: " << r.out;
    }
    EXPECT_EQ(pcsim_test::Snapshot(dir / ""), before) << "the run changed its folder";
}

// With --memory 200 the block is 200 paragraphs from the PSP: the PSP's 16,
// then the load module (one page: 30 paragraphs) and the header's minimum
// of 16, then the rest.
const std::vector<std::string> Block200 = {"--memory", "200"};

INSTANTIATE_TEST_SUITE_P(
    Runs, HostileExecutable,
    testing::Values(
        // Malformed files.
        HostileCase{"NoHeader", {'M', 'Z'}, {}, 64, "not an MZ executable"},
        HostileCase{"ImageLongerThanTheFile",
                    WithWord(exe_test::Bytes(Program({})), 0x04, 9),
                    {},
                    64,
                    "the MZ header's sizes do not match the file"},
        HostileCase{"RelocationTablePastTheHeader",
                    WithWord(exe_test::Bytes(Program({})), 0x06, 2),
                    {},
                    64,
                    "the relocation table lies outside the header"},
        // Load modules and memory, sized as DOS sizes them (whole 512-byte
        // pages less the header) in 32 bits, refused before anything is copied.
        HostileCase{"ModuleOfOneMegabyteAndSixteenBytes",
                    exe_test::Bytes(Sized(0x100010)),
                    {},
                    64,
                    "paragraphs, it needs 65598)"},
        HostileCase{"SixPagesInABlockAParagraphShort",
                    exe_test::Bytes(Sized(6 * 512 - 32)),
                    {"--memory", "221"},
                    64,
                    "its block has 221 paragraphs, it needs 222"},
        HostileCase{"SixPagesFillingTheBlock",
                    exe_test::Bytes(Sized(6 * 512 - 32)),
                    {"--memory", "222"},
                    0,
                    ""},
        HostileCase{"SixteenBytesOnASeventhPageCountTheWholePage",
                    exe_test::Bytes(Sized(6 * 512 - 16)),
                    {"--memory", "253"},
                    64,
                    "its block has 253 paragraphs, it needs 254"},
        // Relocations: each word patched must lie in the program's block. The
        // segment FFE0h wraps in 16 bits to 20h paragraphs below the load segment.
        HostileCase{"RelocationBelowTheBlock",
                    exe_test::Bytes(Relocated(0x0000, 0xFFE0)),
                    {},
                    64,
                    "relocation 1 (FFE0:0000 from the load segment) patches the word at "},
        HostileCase{"RelocationAboveTheBlock", exe_test::Bytes(Relocated(0x0000, 200 - 16)),
                    Block200, 64, "not inside the program's block"},
        HostileCase{"RelocationAcrossTheBlocksEnd", exe_test::Bytes(Relocated(0x000F, 200 - 17)),
                    Block200, 64, "relocation 1 (00B7:000F from the load segment)"},
        HostileCase{"RelocationOnTheBlocksLastWord", exe_test::Bytes(Relocated(0x000E, 200 - 17)),
                    Block200, 0, ""},
        // Far pointers handed to the served interrupts.
        HostileCase{
            "CommandBlockAtTheEndOfMemory",
            exe_test::Bytes(Program(Join({Point(0xD8, 0xFFFF, 0xBE, 0x000F), {0xCD, 0x2E}}))),
            {},
            66,
            "machine fault: int 2Eh: the command block at FFFF:000F (2 bytes) runs past "
            "the end of memory"},
        HostileCase{"TextAtTheEndOfMemory",
                    exe_test::Bytes(Program(Join({Point(0xD8, 0xFFFF, 0xBA, 0x000F),
                                                  {0xB4, 0x09, 0xCD, 0x21}}))),
                    {},
                    66,
                    "machine fault: int 21h AH=09h: the text without its '$' at FFFF:000F (1 "
                    "byte) runs past the end of memory"},
        HostileCase{"LineBufferAtTheEndOfMemory",
                    exe_test::Bytes(Program(Join({Point(0xD8, 0xFFFF, 0xBA, 0x0010),
                                                  {0xB4, 0x0A, 0xCD, 0x21}}))),
                    {},
                    66,
                    "machine fault: int 21h AH=0Ah: the line buffer at FFFF:0010 (1 byte) runs "
                    "past the end of memory"},
        // mov ax, cs; mov ds, ax; mov byte [0FFFEh], 1; mov dx, 0FFFEh; int 21h 0Ah
        HostileCase{"LineBufferAcrossItsSegmentsEnd",
                    exe_test::Bytes(Program({0x8C, 0xC8, 0x8E, 0xD8, 0xC6, 0x06, 0xFE, 0xFF, 0x01,
                                             0xBA, 0xFE, 0xFF, 0xB4, 0x0A, 0xCD, 0x21})),
                    {},
                    66,
                    "int 21h AH=0Ah: the line buffer at "},
        HostileCase{"FormatTableAtTheEndOfMemory",
                    exe_test::Bytes(Program(Join({Point(0xC0, 0xFFFF, 0xBB, 0x0000),
                                                  {0xB8, 0x01, 0x05, 0xB9, 0x01, 0x00, 0xBA, 0x80,
                                                   0x00, 0xCD, 0x13}}))),
                    {},
                    66,
                    "machine fault: int 13h AH=05h: the sector table at FFFF:0000 (512 bytes) "
                    "runs past the end of memory"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
