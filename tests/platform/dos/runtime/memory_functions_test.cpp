// The DOS build's memory functions, compiled for the host under other names:
// copies in both directions over overlapping ranges, fills and comparisons.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#define MEMORY_FUNCTION_NAME(name) dos_##name
#include "platform/dos/memory_functions.cpp"

namespace {

struct MoveCase {
    const char* name;
    size_t from, to, count;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class MemoryMove : public testing::TestWithParam<MoveCase> {};

TEST_P(MemoryMove, GivesWhatAnOverlapSafeCopyGives) {
    const MoveCase& c = GetParam();
    std::vector<uint8_t> buffer(64), expected(64);
    std::iota(buffer.begin(), buffer.end(), uint8_t{1});
    expected = buffer;
    std::memmove(expected.data() + c.to, expected.data() + c.from, c.count);
    EXPECT_EQ(dos_memmove(buffer.data() + c.to, buffer.data() + c.from, c.count),
              buffer.data() + c.to);
    EXPECT_EQ(buffer, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, MemoryMove,
    testing::Values(MoveCase{"Apart", 0, 32, 16}, MoveCase{"OverlapUpward", 4, 9, 40},
                    MoveCase{"OverlapDownward", 9, 4, 40}, MoveCase{"OneApartUpward", 0, 1, 63},
                    MoveCase{"OneApartDownward", 1, 0, 63}, MoveCase{"SamePlace", 5, 5, 20},
                    MoveCase{"Nothing", 3, 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryFunctions, CopyFillAndCompare) {
    uint8_t source[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, target[10] = {};
    EXPECT_EQ(dos_memcpy(target, source, 10), target);
    EXPECT_EQ(std::memcmp(target, source, 10), 0);

    EXPECT_EQ(dos_memset(target + 2, 0x1AB, 5), target + 2);  // the value as a byte
    const uint8_t filled[10] = {9, 8, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 2, 1, 0};
    EXPECT_EQ(std::memcmp(target, filled, 10), 0);

    const uint8_t low[3] = {1, 2, 3}, high[3] = {1, 2, 0x83};
    EXPECT_EQ(dos_memcmp(low, low, 3), 0);
    EXPECT_LT(dos_memcmp(low, high, 3), 0);  // bytes compare unsigned
    EXPECT_GT(dos_memcmp(high, low, 3), 0);
    EXPECT_EQ(dos_memcmp(low, high, 2), 0);
    EXPECT_EQ(dos_memcmp(low, high, 0), 0);
}

}  // namespace
