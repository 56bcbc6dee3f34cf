// Too little memory: the start-up check of the block and the heap between
// the data and 1 KB below the stack, whose size follows the block.
#include <gtest/gtest.h>

#include "trailmod/near_heap.h"
#include "trailmod_machine.h"

namespace trailmod_test {
namespace {

// The image needs 50h paragraphs before its data segment, then 200h bytes
// of data and 400h of stack: 0B0h paragraphs leave no heap at all, and
// each paragraph more gives the heap 16 bytes.
constexpr uint16_t NoHeap = 0xB0;

struct MemoryCase {
    const char* name;
    uint16_t paragraphs;
    std::string path;
    std::string word;
    std::string output;
    int exitCode;
};

class TooLittleMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(TooLittleMemory, EndsWithCodeTwoOrGoesOn) {
    const MemoryCase& c = GetParam();
    TrailmodSetup setup;
    setup.environment = WithPath(c.path);
    setup.tail = sim::CommandTail({c.word});
    setup.memory = c.paragraphs;
    TrailmodRun run = RunTrailmod(setup);
    EXPECT_EQ(run.Output(), c.output);
    EXPECT_EQ(run.ExitCode(), c.exitCode);
    EXPECT_EQ(run.Dos().interpreter.int2eCalls, 0u);
    if (c.exitCode == 2) {
        EXPECT_TRUE(run.Dos().resizeCalls.empty());
    }
}

const std::string NotEnough = "not enough memory\r\n";
const std::string ReleaseFailure = "Release Memory Failure\r\n";

INSTANTIATE_TEST_SUITE_P(
    Blocks, TooLittleMemory,
    ::testing::Values(
        MemoryCase{"ImageDoesNotFit", NoHeap - 1, "A", "+B", NotEnough, 2},
        MemoryCase{"ImageDoesNotFitUsageNotShown", NoHeap - 1, "A", "B", NotEnough, 2},
        MemoryCase{"NoHeapForEmptyPath", NoHeap, "", "+B", NotEnough, 2},
        // 16 bytes: currentPath takes the value and its NUL.
        MemoryCase{"PathFillsTheHeap", NoHeap + 1, std::string(15, 'A'), "+B", ReleaseFailure, 1},
        MemoryCase{"PathOverTheHeap", NoHeap + 1, std::string(16, 'A'), "+B", NotEnough, 2},
        // "A;B;C" takes 6 bytes, its element array (2 + 2) x 2 = 8 more.
        MemoryCase{"ElementsFit", NoHeap + 1, "A;B;C", "-A", ReleaseFailure, 1},
        MemoryCase{"ElementsDoNotFit", NoHeap + 1, "A;B;C;D;E", "-A", NotEnough, 2}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

// FFFFh bytes round up to 10000h, which must not wrap to an empty block that
// then takes the whole copy.
TEST(NearHeap, RefusesARequestThatRoundsUpPastSixteenBits) {
    TrailmodRun run = Load(TrailmodSetup{});
    void* block = &run;
    run.outcome = sim::RunProgram(*run.machine, [&block] {
        trailmod::StartHeap();
        block = trailmod::AllocateFromHeap(0xFFFF);
    });
    EXPECT_EQ(block, nullptr);
}

}  // namespace
}  // namespace trailmod_test
