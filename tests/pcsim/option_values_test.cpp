// The decimal form of pcsim's options: digits only, every number of the
// range reachable (the full 32 bits included), nothing beyond it wrapping in.
#include <gtest/gtest.h>

#include "pcsim/option_values.h"

namespace {

struct DecimalCase {
    const char* text;
    uint32_t low, high;
    bool accepted;
    uint32_t value;
};

TEST(OptionValues, DecimalTakesDigitsWithinItsRange) {
    const DecimalCase cases[] = {
        {"0", 0, 2, true, 0},
        {"007", 0, 10, true, 7},
        {"4000000000", 1, 0xFFFFFFFF, true, 4000000000u},
        {"4294967295", 1, 0xFFFFFFFF, true, 0xFFFFFFFF},
        {"4294967296", 1, 0xFFFFFFFF, false, 0},
        {"18446744073709551617", 0, 0xFFFFFFFF, false, 0},  // wraps to 1 in 64 bits
        {"3", 0, 2, false, 0},
        {"15", 16, 0xFFFF, false, 0},
        {"", 0, 2, false, 0},
        {"1a", 0, 100, false, 0},
        {"+1", 0, 100, false, 0},
        {" 1", 0, 100, false, 0},
    };
    for (const DecimalCase& c : cases) {
        uint32_t value = 12345;
        const std::string error = pcsim::ParseDecimal(c.text, c.low, c.high, value);
        EXPECT_EQ(error.empty(), c.accepted) << "'" << c.text << "': " << error;
        EXPECT_EQ(value, c.accepted ? c.value : 12345u) << c.text;
    }
}

}  // namespace
