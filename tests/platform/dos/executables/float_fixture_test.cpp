// The soft-float helpers where they run: a DOS program built with the DOS
// toolchain does float arithmetic, comparisons and conversions on the
// emulated CPU, and its checksum of all results must be the one the host's
// float unit gives for the same operands.
#include <gtest/gtest.h>

#include <cstdio>

#include "executable_files.h"
#include "fixtures/float_sequence.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

float Value(uint32_t bits) { return __builtin_bit_cast(float, bits); }
uint32_t Bits(float value) { return __builtin_bit_cast(uint32_t, value); }

// The host's operations as instructions, with the first operand as SSE's
// first source.
uint32_t Sse(const char* operation, float a, float b) {
    const std::string op = operation;
    if (op == "add") asm("addss %1, %0" : "+x"(a) : "x"(b));
    if (op == "sub") asm("subss %1, %0" : "+x"(a) : "x"(b));
    if (op == "mul") asm("mulss %1, %0" : "+x"(a) : "x"(b));
    if (op == "div") asm("divss %1, %0" : "+x"(a) : "x"(b));
    return Bits(a);
}

uint32_t HostChecksum() {
    float_sequence::Generator generator;
    float_sequence::Checksum sum;
    for (uint16_t i = 0; i < float_sequence::Pairs; ++i) {
        const float a = Value(generator.Any());
        const float b = Value(generator.NotNaN());
        sum.Mix(Sse("add", a, b));
        sum.Mix(Sse("sub", a, b));
        sum.Mix(Sse("mul", a, b));
        sum.Mix(Sse("div", a, b));
        sum.Mix((a < b) | (a <= b) << 1 | (a > b) << 2 | (a >= b) << 3 | (a == b) << 4 |
                (a != b) << 5);
        const int32_t integer = generator.Integer();
        sum.Mix(Bits(static_cast<float>(integer)));
        sum.Mix(Bits(static_cast<float>(static_cast<uint32_t>(integer))));
        const float inRange = Value(generator.InIntegerRange());
        sum.Mix(static_cast<uint32_t>(static_cast<int32_t>(inRange)));
        sum.Mix(static_cast<uint32_t>(inRange < 0 ? -inRange : inRange));
    }
    return sum.value;
}

// On the g++ cross-check build.
TEST(SoftFloatOnTheCpu, ChecksumOfEveryResultMatchesTheHostsFloatUnit) {
    pcsim_test::Scratch scratch;
    const pcsim_test::Result result = pcsim_test::RunPcsim(
        {"--screen", scratch / "screen", "--keys", "E", "run", Fixture386("FLOATS")});
    ASSERT_EQ(result.status, 0) << result.err;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08X", HostChecksum());
    EXPECT_EQ(pcsim_test::ReadAll(scratch / "screen").substr(0, 8), expected);
}

}  // namespace
}  // namespace dos_test
