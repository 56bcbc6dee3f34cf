// Too little memory: the start-up check of the block and the heap between
// the data and 1 KB below the stack, whose size follows the block.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "trailmod/near_heap.h"
#include "trailmod_machine.h"

namespace trailmod_test {
namespace {

// The host image needs 50h paragraphs before its data segment, then 200h
// bytes of data and 400h of stack: 0B0h paragraphs leave no heap at all, and
// each paragraph more gives the heap 16 bytes.
constexpr uint16_t NoHeap = 0xB0;

// The same point for an 8086 executable, whose heap starts on a paragraph:
// the PSP, the code (the header's SS), the data and uninitialised data (the
// header's SP less the start-up's 256-byte stack) and 1 KB of stack.
uint16_t NoHeapParagraphs(const TrailmodBuild& build) {
    if (build.executable.empty()) return NoHeap;
    std::ifstream in(build.executable, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    if (file.size() < 32) return 0;
    auto word = [&file](size_t at) {
        return uint16_t(file[at] | file[at + 1] << 8);
    };
    return uint16_t(0x10 + word(0x0E) + (word(0x10) - 0x100 + 0x400) / 16);
}

// The host build and the 8086 build's executable (the g++ build's heap
// starts at any even offset, which moves every case's edge).
std::vector<TrailmodBuild> HeapBuilds() {
    std::vector<TrailmodBuild> builds;
    for (const TrailmodBuild& build : Builds())
        if (build.executable.empty() || build.processor == 86) builds.push_back(build);
    return builds;
}

struct MemoryCase {
    const char* name;
    int16_t paragraphs;  // beyond those that leave no heap
    std::string path;
    std::string word;
    std::string output;
    int exitCode;
};

class TooLittleMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(TooLittleMemory, EndsWithCodeTwoOrGoesOn) {
    const MemoryCase& c = GetParam();
    for (const TrailmodBuild& build : HeapBuilds()) {
        SCOPED_TRACE(build.Name());
        TrailmodSetup setup;
        setup.build = build;
        setup.environment = WithPath(c.path);
        setup.tail = sim::CommandTail({c.word});
        setup.memory = uint16_t(NoHeapParagraphs(build) + c.paragraphs);
        TrailmodRun run = RunTrailmod(setup);
        EXPECT_EQ(run.Output(), c.output);
        EXPECT_EQ(run.ExitCode(), c.exitCode);
        EXPECT_EQ(run.Dos().interpreter.int2eCalls, 0u);
        if (c.exitCode == 2) {
            EXPECT_TRUE(run.Dos().resizeCalls.empty());
        }
    }
}

const std::string NotEnough = "not enough memory\r\n";
const std::string ReleaseFailure = "Release Memory Failure\r\n";

INSTANTIATE_TEST_SUITE_P(
    Blocks, TooLittleMemory,
    ::testing::Values(MemoryCase{"ImageDoesNotFit", -1, "A", "+B", NotEnough, 2},
                      MemoryCase{"ImageDoesNotFitUsageNotShown", -1, "A", "B", NotEnough, 2},
                      MemoryCase{"NoHeapForEmptyPath", 0, "", "+B", NotEnough, 2},
                      // 16 bytes: currentPath takes the value and its NUL.
                      MemoryCase{"PathFillsTheHeap", 1, std::string(15, 'A'), "+B", ReleaseFailure,
                                 1},
                      MemoryCase{"PathOverTheHeap", 1, std::string(16, 'A'), "+B", NotEnough, 2},
                      // "A;B;C" takes 6 bytes, its element array (2 + 2) x 2 = 8 more.
                      MemoryCase{"ElementsFit", 1, "A;B;C", "-A", ReleaseFailure, 1},
                      MemoryCase{"ElementsDoNotFit", 1, "A;B;C;D;E", "-A", NotEnough, 2}),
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
