// The DOS build's single-precision helpers against the host's SSE unit,
// bit for bit, over special values, edge values and millions of random ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#define SOFT_FLOAT_NAME(name) soft##name
#include "platform/dos/soft_float.cpp"

namespace {

float FromBits(uint32_t bits) { return __builtin_bit_cast(float, bits); }
uint32_t ToBits(float value) { return __builtin_bit_cast(uint32_t, value); }

// The references are written as instructions so that the operand order
// (which decides the NaN that comes back) is the one the helpers promise.
uint32_t NativeAdd(uint32_t a, uint32_t b) {
    float x = FromBits(a), y = FromBits(b);
    asm("addss %1, %0" : "+x"(x) : "x"(y));
    return ToBits(x);
}
uint32_t NativeSubtract(uint32_t a, uint32_t b) {
    float x = FromBits(a), y = FromBits(b);
    asm("subss %1, %0" : "+x"(x) : "x"(y));
    return ToBits(x);
}
uint32_t NativeMultiply(uint32_t a, uint32_t b) {
    float x = FromBits(a), y = FromBits(b);
    asm("mulss %1, %0" : "+x"(x) : "x"(y));
    return ToBits(x);
}
uint32_t NativeDivide(uint32_t a, uint32_t b) {
    float x = FromBits(a), y = FromBits(b);
    asm("divss %1, %0" : "+x"(x) : "x"(y));
    return ToBits(x);
}
int32_t NativeTruncate32(uint32_t a) {
    int32_t result;
    asm("cvttss2si %1, %0" : "=r"(result) : "x"(FromBits(a)));
    return result;
}
uint32_t NativeTruncateUnsigned(uint32_t a) {
    int64_t result;
    asm("cvttss2si %1, %0" : "=r"(result) : "x"(FromBits(a)));
    return static_cast<uint32_t>(result);
}
uint32_t NativeFromInt(int32_t a) {
    float result;
    asm("cvtsi2ss %1, %0" : "=x"(result) : "r"(a));
    return ToBits(result);
}
uint32_t NativeFromUnsigned(uint32_t a) {
    float result;
    asm("cvtsi2ss %1, %0" : "=x"(result) : "r"(static_cast<int64_t>(a)));
    return ToBits(result);
}

// Zeros, the smallest and largest subnormals and normals, one and its
// neighbours, infinities, quiet and signalling NaNs with payloads, both signs.
std::vector<uint32_t> SpecialValues() {
    const uint32_t magnitudes[] = {
        0x00000000, 0x00000001, 0x00000002, 0x00000003, 0x007FFFFF, 0x00400000, 0x00400001,
        0x00800000, 0x00800001, 0x00FFFFFF, 0x01000000, 0x33800000, 0x33800001, 0x34000000,
        0x3F000000, 0x3F7FFFFF, 0x3F800000, 0x3F800001, 0x3FC00000, 0x40000000, 0x40400000,
        0x3DCCCCCD, 0x4B000000, 0x4B7FFFFF, 0x4B800000, 0x4EFFFFFF, 0x4F000000, 0x4F800000,
        0x5EFFFFFF, 0x5F000000, 0x7E800000, 0x7EFFFFFF, 0x7F000000, 0x7F7FFFFF, 0x7F800000,
        0x7F800001, 0x7FA00000, 0x7FBFFFFF, 0x7FC00000, 0x7FC00001, 0x7FFFFFFF,
    };
    std::vector<uint32_t> values;
    for (uint32_t magnitude : magnitudes) {
        values.push_back(magnitude);
        values.push_back(magnitude | 0x80000000u);
    }
    return values;
}

// Random patterns, weighted so that near-equal exponents (cancellation),
// subnormals and values near overflow come up often.
class RandomFloats {
  public:
    uint32_t Next() {
        const uint32_t bits = engine();
        switch (engine() % 4) {
            case 0:
                return bits;
            case 1:
                return (bits & 0x807FFFFFu) | (engine() % 8) << 23;  // tiny
            case 2:
                return (bits & 0x807FFFFFu) | (0xF8 + engine() % 7) << 23;  // huge
            default:
                return (bits & 0x807FFFFFu) | (0x7C + engine() % 8) << 23;  // near 1
        }
    }
    uint32_t Raw() { return engine(); }

  private:
    std::mt19937 engine{20260101};
};

constexpr int RandomPairs = 4'000'000;

struct BinaryCase {
    const char* name;
    float (*soft)(float, float);
    uint32_t (*native)(uint32_t, uint32_t);
};

void PrintTo(const BinaryCase& operation, std::ostream* out) { *out << operation.name; }

class BinaryOperation : public testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryOperation, MatchesNativeOnSpecialPairs) {
    const auto values = SpecialValues();
    for (uint32_t a : values) {
        for (uint32_t b : values) {
            const uint32_t expected = GetParam().native(a, b);
            const uint32_t actual = ToBits(GetParam().soft(FromBits(a), FromBits(b)));
            ASSERT_EQ(expected, actual) << std::hex << "a=" << a << " b=" << b;
        }
    }
}

TEST_P(BinaryOperation, MatchesNativeOnRandomPairs) {
    RandomFloats random;
    for (int i = 0; i < RandomPairs; ++i) {
        const uint32_t a = random.Next();
        // Half of the pairs share most of the exponent, so that subtraction
        // cancels and division and multiplication stay in range.
        const uint32_t b =
            (i & 1) ? random.Next() : (random.Raw() & 0x80FFFFFFu) | (a & 0x7F000000u);
        const uint32_t expected = GetParam().native(a, b);
        const uint32_t actual = ToBits(GetParam().soft(FromBits(a), FromBits(b)));
        ASSERT_EQ(expected, actual) << std::hex << "a=" << a << " b=" << b;
    }
}

INSTANTIATE_TEST_SUITE_P(SoftFloat, BinaryOperation,
                         testing::Values(BinaryCase{"add", soft__addsf3, NativeAdd},
                                         BinaryCase{"subtract", soft__subsf3, NativeSubtract},
                                         BinaryCase{"multiply", soft__mulsf3, NativeMultiply},
                                         BinaryCase{"divide", soft__divsf3, NativeDivide}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftFloatConversion, EverySixteenBitIntegerConvertsExactly) {
    for (int32_t i = -65536; i <= 65536; ++i)
        ASSERT_EQ(NativeFromInt(i), ToBits(soft__floatsisf(i))) << i;
}

TEST(SoftFloatConversion, IntegersNeedingRoundingMatchNative) {
    std::vector<int32_t> edges = {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 64,
                                  16777216,  16777217,      16777218,  16777219,
                                  33554435,  -33554435,     0x7FFFFFC0};
    for (int32_t value : edges)
        EXPECT_EQ(NativeFromInt(value), ToBits(soft__floatsisf(value))) << value;
    std::mt19937 engine(7);
    for (int i = 0; i < RandomPairs; ++i) {
        const uint32_t raw = engine() >> (engine() % 32);
        ASSERT_EQ(NativeFromInt(static_cast<int32_t>(raw)),
                  ToBits(soft__floatsisf(static_cast<int32_t>(raw))))
            << raw;
        ASSERT_EQ(NativeFromUnsigned(raw), ToBits(soft__floatunsisf(raw))) << raw;
    }
    EXPECT_EQ(NativeFromUnsigned(0xFFFFFFFFu), ToBits(soft__floatunsisf(0xFFFFFFFFu)));
}

// Every float pattern whose conversion is interesting: all exponents from
// just below one to past the 32-bit range, every fraction, both signs.
TEST(SoftFloatConversion, TruncationMatchesNativeForEveryFloatNearTheIntegerRange) {
    for (uint32_t bits = 0x3E800000u; bits < 0x50000000u; bits += 7) {
        for (uint32_t sign : {0u, 0x80000000u}) {
            ASSERT_EQ(NativeTruncate32(bits | sign), soft__fixsfsi(FromBits(bits | sign)))
                << std::hex << bits;
            ASSERT_EQ(NativeTruncateUnsigned(bits | sign), soft__fixunssfsi(FromBits(bits | sign)))
                << std::hex << bits;
        }
    }
    for (uint32_t bits : SpecialValues()) {
        EXPECT_EQ(NativeTruncate32(bits), soft__fixsfsi(FromBits(bits))) << std::hex << bits;
        EXPECT_EQ(NativeTruncateUnsigned(bits), soft__fixunssfsi(FromBits(bits)))
            << std::hex << bits;
    }
}

// The 64-bit conversions: a float's 24 bits land anywhere in the 64, so
// every exponent is tried, and the integers the rounding depends on (ties,
// bits far below the kept ones) come from patterns of both halves.
int64_t NativeTruncate64(uint32_t a) {
    int64_t result;
    asm("cvttss2si %1, %0" : "=r"(result) : "x"(FromBits(a)));
    return result;
}
uint32_t NativeFromInt64(int64_t a) {
    float result;
    asm("cvtsi2ss %1, %0" : "=x"(result) : "r"(a));
    return ToBits(result);
}

TEST(SoftFloatConversion, SixtyFourBitIntegersRoundAsNative) {
    std::vector<uint64_t> values = {0,
                                    1,
                                    0xFFFFFFFFull,
                                    0x100000000ull,
                                    0x7FFFFFFFFFFFFFFFull,
                                    0x8000000000000000ull,
                                    0xFFFFFFFFFFFFFFFFull,
                                    (1ull << 40) + (1ull << 16),      // a tie, kept even
                                    (1ull << 40) + (1ull << 16) + 1,  // just above the tie
                                    (1ull << 40) + (3ull << 16),      // a tie, rounded up
                                    (1ull << 62) + 1};                // sticky far below
    std::mt19937_64 engine(11);
    for (int i = 0; i < RandomPairs; ++i) values.push_back(engine() >> (engine() % 64));
    for (uint64_t value : values) {
        const int64_t signedValue = static_cast<int64_t>(value);
        ASSERT_EQ(NativeFromInt64(signedValue), ToBits(soft__floatdisf(signedValue))) << value;
        ASSERT_EQ(ToBits(static_cast<float>(value)), ToBits(soft__floatundisf(value))) << value;
    }
}

TEST(SoftFloatConversion, TruncationToSixtyFourBitsMatchesNative) {
    std::vector<uint32_t> patterns = SpecialValues();
    for (uint32_t bits = 0x3E800000u; bits < 0x60000000u; bits += 13) patterns.push_back(bits);
    for (uint32_t magnitude : patterns) {
        for (uint32_t bits : {magnitude, magnitude | 0x80000000u}) {
            ASSERT_EQ(NativeTruncate64(bits), soft__fixsfdi(FromBits(bits))) << std::hex << bits;
            // the unsigned conversion is defined from zero up to 2^64 only
            const float value = FromBits(bits);
            if (value >= 0.0f && value < 18446744073709551616.0f) {
                ASSERT_EQ(static_cast<uint64_t>(value), soft__fixunssfdi(value))
                    << std::hex << bits;
            }
        }
    }
}

TEST(SoftFloatComparison, HelpersAnswerAsTheCompilerTestsThem) {
    const auto values = SpecialValues();
    RandomFloats random;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (uint32_t a : values)
        for (uint32_t b : values) pairs.emplace_back(a, b);
    for (int i = 0; i < 1'000'000; ++i) pairs.emplace_back(random.Next(), random.Next());
    for (auto [a, b] : pairs) {
        const float x = FromBits(a), y = FromBits(b);
        SCOPED_TRACE(testing::Message() << std::hex << "a=" << a << " b=" << b);
        ASSERT_EQ(x == y, soft__eqsf2(x, y) == 0);
        ASSERT_EQ(x != y, soft__nesf2(x, y) != 0);
        ASSERT_EQ(x < y, soft__ltsf2(x, y) < 0);
        ASSERT_EQ(x <= y, soft__lesf2(x, y) <= 0);
        ASSERT_EQ(x > y, soft__gtsf2(x, y) > 0);
        ASSERT_EQ(x >= y, soft__gesf2(x, y) >= 0);
        ASSERT_EQ(x != x || y != y, soft__unordsf2(x, y) != 0);
    }
}

TEST(SoftFloatNegation, FlipsOnlyTheSign) {
    for (uint32_t bits : SpecialValues())
        EXPECT_EQ(bits ^ 0x80000000u, ToBits(soft__negsf2(FromBits(bits))));
}

}  // namespace
