// The start-up's work for the program, shown by fixture programs: in the
// 8086 build (which has no constructors to run), the uninitialised data
// cleared; in the g++ cross-check build, constructors run as well; both even
// where DOS left the memory dirty.
#include <gtest/gtest.h>

#include "executable_files.h"
#include "sim/emulator/cpu_run.h"
#include "sim/emulator/dos_loader.h"
#include "sim/emulator/mz_executable.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

// Runs the executable after filling the memory above its load module,
// where the uninitialised data and the stack go, as an earlier program
// might have left it.
sim::RunOutcome RunOnDirtyMemory(const std::string& path) {
    sim::Machine machine;
    sim::StartPrimaryInterpreter(machine.dos, {"COMSPEC=C:\\COMMAND.COM"});
    sim::emulator::MzExecutable exe;
    std::string error;
    EXPECT_TRUE(sim::emulator::ParseMzExecutable(ReadFile(path), exe, error)) << error;
    sim::emulator::EntryState entry;
    EXPECT_TRUE(sim::emulator::LoadExecutable(machine.dos, exe, "C:\\START.EXE", "", std::nullopt,
                                              entry, error));
    const uint32_t moduleEnd =
        (uint32_t(machine.dos.program.psp) + 0x10) * 16 + uint32_t(exe.loadModule.size());
    for (uint32_t at = moduleEnd; at < 0x90000; ++at) machine.dos.memory.bytes[at] = 0xE5;
    return sim::RunProgram(machine, [&] { sim::emulator::RunOnCpu(machine, entry, {}); });
}

TEST(StartupCode, RunsConstructorsAndClearsUninitialisedData) {
    const sim::RunOutcome outcome = RunOnDirtyMemory(Fixture386("START"));
    EXPECT_EQ(outcome.end, sim::RunEnd::Exited) << outcome.message;
    EXPECT_EQ(outcome.returnCode, 7);
}

TEST(StartupCode8086, ClearsUninitialisedData) {
    const sim::RunOutcome outcome = RunOnDirtyMemory(Fixture("LAYOUT"));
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

// One build's layout fixture, and the values its link or assembly gave the
// symbols the layout follows from.
struct LayoutBuild {
    std::string exe;
    long codeParagraphs, bssEnd, startupStack;
    int status;  // the fixture's exit code
};

LayoutBuild GxxLayout() {
    const std::string image = FixtureImage386("LAYOUT");
    return {Fixture386("LAYOUT"), Symbol(image, "__code_paragraphs"), Symbol(image, "__bss_end"),
            Symbol(image, "__startup_stack_top"), 0};
}

LayoutBuild Layout8086() {
    const std::string map = FixtureMap("LAYOUT");
    return {Fixture("LAYOUT"), MapSymbol(map, "code_paragraphs"), MapSymbol(map, "bss_end"),
            MapSymbol(map, "startup_stack_top"), 7};
}

// A build by name, looked into only when a test runs.
struct BuildChoice {
    const char* name;
    LayoutBuild (*make)();
};

void PrintTo(const BuildChoice& b, std::ostream* out) { *out << b.name; }

class StartupLayout : public testing::TestWithParam<std::tuple<LayoutCase, BuildChoice>> {};

TEST_P(StartupLayout, PlacesStackAndHeapInTheBlock) {
    const auto& [layout, choice] = GetParam();
    const LayoutBuild build = choice.make();
    pcsim_test::Scratch scratch;
    const std::vector<uint8_t> file = ReadFile(build.exe);
    ASSERT_GT(build.codeParagraphs, 0);
    ASSERT_GT(file.size(), 32u);

    std::vector<std::string> words;
    // As DOS counts the load module: whole pages less the header.
    const size_t loadParagraphs = Word(file, 0x04) * 32u - Word(file, 0x08);
    if (layout.blockBeyondData >= 0)
        words = {"--memory", std::to_string(0x10 + build.codeParagraphs + layout.blockBeyondData)};
    else if (layout.blockBeyondData == -2)
        words = {"--memory", std::to_string(0x10 + loadParagraphs + Word(file, 0x0A))};
    words.insert(words.end(), {"--keys", "E", "run", build.exe});
    // Console output lands on the screen; read it back from the screen file.
    words.insert(words.begin(), {"--screen", scratch / "screen"});
    const pcsim_test::Result result = pcsim_test::RunPcsim(words);
    ASSERT_EQ(result.status, build.status) << result.err;
    const std::string line = pcsim_test::ReadAll(scratch / "screen").substr(0, 80);

    const unsigned sp =
        *layout.stackTop ? std::stoul(layout.stackTop, nullptr, 16) : unsigned(build.startupStack);
    char expected[64];
    std::snprintf(expected, sizeof expected, "HEAP=%04lX-%04lX FITS=%04X", build.bssEnd,
                  layout.fits ? long(sp) - 1024 : build.bssEnd, layout.fits ? 1u : 0u);
    EXPECT_EQ(line.substr(8, 24), expected) << line;
    // The program runs a few calls deep below the initial stack pointer.
    const unsigned runningSp = std::stoul(line.substr(3, 4), nullptr, 16);
    EXPECT_LT(runningSp, sp) << line;
    EXPECT_GT(runningSp, sp - 0x100) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, StartupLayout,
    testing::Combine(testing::Values(LayoutCase{"AllMemory", -1, "FFF0", true},
                                     LayoutCase{"Exactly64K", 0x1000, "FFF0", true},
                                     LayoutCase{"JustUnder64K", 0x0FFF, "FFF0", true},
                                     LayoutCase{"HalfSegment", 0x0800, "8000", true},
                                     // No room for the full stack: the start-up stack stays.
                                     LayoutCase{"OnlyTheStartupStack", -2, "", false}),
                     testing::Values(BuildChoice{"Gxx", &GxxLayout},
                                     BuildChoice{"I8086", &Layout8086})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace dos_test
