// The hand-over to the interpreter: the command block, the vectors and
// registers around int 2Eh, and the memory release before it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/shell.h"
#include "sim/model/interrupt_vectors.h"
#include "trailmod/shell_update.h"
#include "trailmod_machine.h"

namespace trailmod_test {
namespace {

struct BlockCase {
    const char* name;
    std::vector<std::string> environment;
    std::string word;
    std::string text;  // the command text the block must carry
};

class CommandBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(CommandBlock, HoldsCountTextCarriageReturnAndNul) {
    const BlockCase& c = GetParam();
    TrailmodSetup setup;
    setup.environment = c.environment;
    setup.tail = sim::CommandTail({c.word});
    TrailmodRun run = RunTrailmod(setup);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    std::vector<uint8_t> expected = {uint8_t(c.text.size())};
    expected.insert(expected.end(), c.text.begin(), c.text.end());
    expected.push_back(0x0D);
    ASSERT_EQ(run.Dos().interpreter.received.size(), 1u);
    EXPECT_EQ(run.Dos().interpreter.received[0], expected);
    EXPECT_EQ(trailmod::shellCommandLine[c.text.size() + 2], 0x00);
}

// 71 + 2 characters of list: the longest command text, 78 characters.
const std::string Letters71(71, 'D');

INSTANTIATE_TEST_SUITE_P(
    Texts, CommandBlock,
    ::testing::Values(BlockCase{"Example", WithPath(""), "+C:\\DOS", "PATH C:\\DOS"},
                      BlockCase{"Cleared", WithPath("A"), "-A", "PATH ;"},
                      BlockCase{"LongestText", WithPath(Letters71), "+D",
                                "PATH " + Letters71 + ";D"}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// What the interpreter may leave behind, and what must come back.
struct InterpreterCase {
    const char* name;
    sim::InterpreterConfig config;
};

class AroundTheCall : public ::testing::TestWithParam<InterpreterCase> {};

TEST_P(AroundTheCall, VectorsOf22To24AreSetBackInOrder) {
    for (const TrailmodBuild& build : Builds()) {
        SCOPED_TRACE(build.Name());
        TrailmodSetup setup;
        setup.build = build;
        setup.environment = WithPath("C:\\DOS");
        setup.tail = sim::CommandTail({"+C:\\UTIL"});
        setup.interpreter = GetParam().config;
        TrailmodRun run = Load(setup);
        sim::FarPointer before[3];
        for (uint8_t i = 0; i < 3; ++i)
            before[i] = sim::ReadVector(run.Dos().memory, uint8_t(0x22 + i));
        Start(run);

        EXPECT_EQ(run.Dos().vectorReads, (std::vector<uint8_t>{0x22, 0x23, 0x24}));
        ASSERT_EQ(run.Dos().vectorWrites.size(), 3u);
        for (uint8_t i = 0; i < 3; ++i) {
            EXPECT_EQ(run.Dos().vectorWrites[i].interrupt, 0x22 + i);
            EXPECT_EQ(run.Dos().vectorWrites[i].handler, before[i]);
            EXPECT_EQ(sim::ReadVector(run.Dos().memory, uint8_t(0x22 + i)), before[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Interpreters, AroundTheCall,
                         ::testing::Values(InterpreterCase{"ChangesEverything", {true, true, true}},
                                           InterpreterCase{"ChangesNothing", {true, false, true}},
                                           InterpreterCase{"IgnoresInt2E", {false, true, true}}),
                         [](const ::testing::TestParamInfo<InterpreterCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AroundTheCall, StackSegmentRegistersAndDirectionComeBack) {
    TrailmodSetup setup;
    TrailmodRun run = Load(setup);
    sim::CpuRegisters& r = run.Dos().registers;
    r.bp = 0x1234;
    sim::CpuRegisters before = r;
    sim::CpuRegisters after;
    static const uint8_t Block[] = {6, 'P', 'A', 'T', 'H', ' ', ';', 0x0D, 0};
    sim::RunProgram(*run.machine, [&] {
        platform::shell::ExecuteCommandLine(Block);
        after = run.Dos().registers;
    });
    ASSERT_EQ(run.Dos().interpreter.received.size(), 1u);
    EXPECT_EQ(after.ss, before.ss);
    EXPECT_EQ(after.sp, before.sp);
    EXPECT_EQ(after.bp, before.bp);
    EXPECT_EQ(after.ds, before.ds);
    EXPECT_EQ(after.es, before.ds);
    EXPECT_EQ(after.cs, before.cs);
    EXPECT_FALSE(after.direction);
    // The interpreter did change what nobody relies on.
    EXPECT_NE(after.ax, before.ax);
    EXPECT_NE(after.si, before.si);
}

// The stack pointer comes back from the code-segment words, not from a
// register the interpreter could have changed.
TEST(AroundTheCall, StackIsReloadedFromCodeSegmentWords) {
    TrailmodSetup setup;
    TrailmodRun run = Load(setup);
    sim::CpuRegisters& r = run.Dos().registers;
    static const uint8_t Block[] = {5, 'P', 'A', 'T', 'H', ' ', 0x0D, 0};
    uint16_t spBefore = r.sp;
    uint16_t savedSs = 0, savedSp = 0;
    sim::RunProgram(*run.machine, [&] {
        platform::shell::ExecuteCommandLine(Block);
        savedSs = run.Dos().memory.Word(r.cs, 0);
        savedSp = run.Dos().memory.Word(r.cs, 2);
    });
    EXPECT_EQ(savedSs, r.ss);
    EXPECT_EQ(savedSp, uint16_t(spBefore - 4));  // below the pushed DS and BP
    EXPECT_EQ(r.sp, spBefore);
}

struct ReleaseCase {
    const char* name;
    std::optional<uint16_t> memory;  // paragraphs from the PSP
    bool refused;
};

class MemoryRelease : public ::testing::TestWithParam<ReleaseCase> {};

// The paragraphs before the data segment: 50h for the host image; the PSP
// and the code (the header's SS) for an executable.
uint16_t BeforeData(const TrailmodBuild& build) {
    if (build.executable.empty()) return 0x50;
    std::ifstream in(build.executable, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    return file.size() < 32 ? 0 : uint16_t(0x10 + (file[0x0E] | file[0x0F] << 8));
}

// The block keeps the PSP, the code and a whole 64 KB data segment.
TEST_P(MemoryRelease, ShrinksToTheDataSegmentOrRefusesBeforeAnyChange) {
    const ReleaseCase& c = GetParam();
    for (const TrailmodBuild& build : Builds()) {
        SCOPED_TRACE(build.Name());
        TrailmodSetup setup;
        setup.build = build;
        setup.environment = WithPath("C:\\DOS");
        setup.tail = sim::CommandTail({"+C:\\UTIL"});
        if (c.memory) setup.memory = uint16_t(*c.memory - 0x50 + BeforeData(build));
        TrailmodRun run = RunTrailmod(setup);
        const sim::ProgramProcess& p = run.Dos().program;
        uint16_t wanted = uint16_t(p.dataSegment - p.psp + 0x1000);
        ASSERT_EQ(run.Dos().resizeCalls.size(), 1u);
        EXPECT_EQ(run.Dos().resizeCalls[0].segment, p.psp);
        EXPECT_EQ(run.Dos().resizeCalls[0].paragraphs, wanted);
        if (c.refused) {
            EXPECT_EQ(run.Output(), "Release Memory Failure\r\n");
            EXPECT_EQ(run.ExitCode(), 1);
            EXPECT_EQ(run.Dos().interpreter.int2eCalls, 0u);
            EXPECT_TRUE(run.Dos().vectorWrites.empty());
            EXPECT_EQ(run.InterpreterPath(), std::optional<std::string>("C:\\DOS"));
        } else {
            EXPECT_EQ(run.Output(), "PATH C:\\DOS;C:\\UTIL\r\n");
            EXPECT_EQ(run.ExitCode(), 0);
            EXPECT_EQ(run.Dos().arena.Find(p.psp)->paragraphs, wanted);
        }
    }
}

// Block sizes for the host image, which takes 50h paragraphs before its data
// segment; an executable's are moved by its own.
INSTANTIATE_TEST_SUITE_P(
    Blocks, MemoryRelease,
    ::testing::Values(ReleaseCase{"WholeConventionalMemory", std::nullopt, false},
                      ReleaseCase{"ExactlyTheSize", uint16_t(0x1050), false},
                      ReleaseCase{"OneParagraphShort", uint16_t(0x104F), true},
                      ReleaseCase{"Small", uint16_t(0x0400), true}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trailmod_test
