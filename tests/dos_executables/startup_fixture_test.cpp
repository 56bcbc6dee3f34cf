// The startup code's work for the program, shown by a fixture program built
// with the DOS toolchain: constructors run and uninitialised data cleared,
// even where DOS left the memory dirty.
#include <gtest/gtest.h>

#include "executable_files.h"
#include "sim/emulator/cpu_run.h"
#include "sim/emulator/dos_loader.h"
#include "sim/emulator/mz_executable.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

TEST(StartupCode, RunsConstructorsAndClearsUninitialisedData) {
    sim::Machine machine;
    sim::StartPrimaryInterpreter(machine.dos, {"COMSPEC=C:\\COMMAND.COM"});
    sim::emulator::MzExecutable exe;
    std::string error;
    ASSERT_TRUE(sim::emulator::ParseMzExecutable(ReadFile(Fixture("START")), exe, error)) << error;
    sim::emulator::EntryState entry;
    ASSERT_TRUE(sim::emulator::LoadExecutable(machine.dos, exe, "C:\\START.EXE", "", std::nullopt,
                                              entry, error));
    // What an earlier program left above the load module, where the
    // uninitialised data and the stack go.
    const uint32_t moduleEnd =
        (uint32_t(machine.dos.program.psp) + 0x10) * 16 + uint32_t(exe.loadModule.size());
    for (uint32_t at = moduleEnd; at < 0x90000; ++at) machine.dos.memory.bytes[at] = 0xE5;
    const sim::RunOutcome outcome =
        sim::RunProgram(machine, [&] { sim::emulator::RunOnCpu(machine, entry, {}); });
    EXPECT_EQ(outcome.end, sim::RunEnd::Exited) << outcome.message;
    EXPECT_EQ(outcome.returnCode, 7);
}

// The layout for blocks of different sizes: the stack at the top of the
// block but at most at FFF0h, the heap from the end of the uninitialised
// data to 1 KB below it; a block without room for the stack is reported.
struct LayoutCase {
    const char* name;
    // Paragraphs from the data segment to the block's end; -1: all memory,
    // -2: the smallest block DOS loads it into (load module and minimum allocation).
    int blockBeyondData;
    const char* stackTop;  // expected SP, or "" for the start-up stack
    bool fits;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class StartupLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(StartupLayout, PlacesStackAndHeapInTheBlock) {
    pcsim_test::Scratch scratch;
    const std::vector<uint8_t> file = ReadFile(Fixture("LAYOUT"));
    const long codeParagraphs = Symbol(FixtureImage("LAYOUT"), "__code_paragraphs");
    const long bssEnd = Symbol(FixtureImage("LAYOUT"), "__bss_end");
    const long startupStack = Symbol(FixtureImage("LAYOUT"), "__startup_stack_top");
    ASSERT_GT(codeParagraphs, 0);

    std::vector<std::string> words;
    const size_t loadParagraphs = (file.size() - 32 + 15) / 16;
    if (GetParam().blockBeyondData >= 0)
        words = {"--memory", std::to_string(0x10 + codeParagraphs + GetParam().blockBeyondData)};
    else if (GetParam().blockBeyondData == -2)
        words = {"--memory", std::to_string(0x10 + loadParagraphs + Word(file, 0x0A))};
    words.insert(words.end(), {"--keys", "E", "run", Fixture("LAYOUT")});
    // Console output lands on the screen; read it back from the screen file.
    words.insert(words.begin(), {"--screen", scratch / "screen"});
    const pcsim_test::Result result = pcsim_test::RunPcsim(words);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string line = pcsim_test::ReadAll(scratch / "screen").substr(0, 80);

    const unsigned sp = *GetParam().stackTop ? std::stoul(GetParam().stackTop, nullptr, 16)
                                             : unsigned(startupStack);
    char expected[64];
    std::snprintf(expected, sizeof expected, "HEAP=%04lX-%04lX FITS=%04X", bssEnd,
                  GetParam().fits ? long(sp) - 1024 : bssEnd, GetParam().fits ? 1u : 0u);
    EXPECT_EQ(line.substr(8, 24), expected) << line;
    // The program runs a few calls deep below the initial stack pointer.
    const unsigned runningSp = std::stoul(line.substr(3, 4), nullptr, 16);
    EXPECT_LT(runningSp, sp) << line;
    EXPECT_GT(runningSp, sp - 0x100) << line;
}

INSTANTIATE_TEST_SUITE_P(Blocks, StartupLayout,
                         testing::Values(LayoutCase{"AllMemory", -1, "FFF0", true},
                                         LayoutCase{"Exactly64K", 0x1000, "FFF0", true},
                                         LayoutCase{"JustUnder64K", 0x0FFF, "FFF0", true},
                                         LayoutCase{"HalfSegment", 0x0800, "8000", true},
                                         // No room for the full stack: the start-up stack stays.
                                         LayoutCase{"OnlyTheStartupStack", -2, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dos_test
