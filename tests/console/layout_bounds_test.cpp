// The layouts called with arguments no display field passes on: a field is
// either left alone (no usable width) or filled whole, never half-written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/number_layouts.h"

namespace {

using Layout = void (*)(const float&, const int16_t&, const int16_t&, char*);

struct BoundsCase {
    const char* name;
    Layout layOut;
    float value;
    int16_t width;
    int16_t decimals;
    std::string field;  // the 9 characters of `out` afterwards, from "?????????"
};

class LayoutBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(LayoutBounds, FillsTheFieldWholeOrNotAtAll) {
    const BoundsCase& c = GetParam();
    char out[9];
    std::fill(out, out + 9, '?');
    c.layOut(c.value, c.width, c.decimals, out);
    EXPECT_EQ(std::string(out, 9), c.field);
}

using console::LayOutExponent;
using console::LayOutFixed;

INSTANTIATE_TEST_SUITE_P(
    Arguments, LayoutBounds,
    ::testing::Values(
        // More decimals than 16 bits of characters can count.
        BoundsCase{"FixedWithMostDecimals", LayOutFixed, 1.0f, 9, 32767, "*********"},
        BoundsCase{"ExponentWithMostDecimals", LayOutExponent, 1.0f, 9, 32767, "*********"},
        BoundsCase{"FixedWithNegativeDecimals", LayOutFixed, 1.0f, 4, -1, "****?????"},
        BoundsCase{"ExponentWithoutWidth", LayOutExponent, 1.0f, 0, 0, "?????????"}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

}  // namespace
