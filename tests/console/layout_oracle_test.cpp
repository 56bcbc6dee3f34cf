// The fixed and exponent layouts against glibc's printf, which prints a
// float's exact digits and rounds them in the current rounding mode: ties are
// printed with rounding away from zero, everything else to nearest, which
// together is rounding half away from zero.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console/display_fields.h"
#include "console/number_layouts.h"
#include "sim/model/machine.h"

namespace {

using console::LayOutExponent;
using console::LayOutFixed;

// Whether the exact digits after the first `kept` ones are a 5 and zeros.
bool TieAfter(const std::string& digits, size_t kept) {
    if (digits.size() <= kept || digits[kept] != '5') return false;
    for (size_t i = kept + 1; i < digits.size(); ++i) {
        if (digits[i] != '0') return false;
    }
    return true;
}

std::string PrintRounded(const char* format, int decimals, float value, bool tie) {
    const int mode = !tie ? FE_TONEAREST : (std::signbit(value) ? FE_DOWNWARD : FE_UPWARD);
    std::fesetround(mode);
    char text[128];
    std::snprintf(text, sizeof text, format, decimals, static_cast<double>(value));
    std::fesetround(FE_TONEAREST);
    return text;
}

std::string InField(std::string number, int width) {
    if (static_cast<int>(number.size()) > width) return std::string(width, '*');
    return std::string(width - number.size(), ' ') + number;
}

// "-0.00" becomes "0.00": a value that rounds to zero shows no sign.
void DropSignOfZero(std::string& number) {
    if (number[0] == '-' && number.find_first_of("123456789") == std::string::npos) {
        number.erase(0, 1);
    }
}

std::string OracleFixed(float value, int width, int decimals) {
    if (!std::isfinite(value)) return std::string(width, '*');
    char exact[256];
    std::snprintf(exact, sizeof exact, "%.160f", static_cast<double>(value));
    const std::string fraction = std::strchr(exact, '.') + 1;
    std::string number = PrintRounded("%#.*f", decimals, value, TieAfter(fraction, decimals));
    DropSignOfZero(number);
    // No digit before the point when the integer part is 0 and there are decimals.
    const size_t zero = number[0] == '-' ? 1 : 0;
    if (decimals > 0 && number.compare(zero, 2, "0.") == 0) number.erase(zero, 1);
    return InField(number, width);
}

std::string OracleExponent(float value, int width, int decimals) {
    if (!std::isfinite(value)) return std::string(width, '*');
    char exact[256];
    std::snprintf(exact, sizeof exact, "%.130e", static_cast<double>(value));
    std::string significant;
    for (const char* c = exact; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') significant += *c;
    }
    std::string number =
        PrintRounded("%#.*E", decimals, value, TieAfter(significant, decimals + 1));
    DropSignOfZero(number);
    if (value == 0.0f) number.erase(0, 1);  // zero shows no digit before the point
    return InField(number, width);
}

std::vector<float> SampleValues() {
    std::vector<float> values = {
        0.0f,
        -0.0f,
        1.0f,
        -1.0f,
        0.5f,
        -0.5f,
        2.5f,
        -2.5f,
        0.125f,
        9.5f,
        99.5f,
        999999.5f,
        std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(),
        std::numeric_limits<float>::min(),
        -std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
    };
    // Exact ties: odd multiples of 2^-j end in a 5 at the j-th decimal.
    for (int j = 1; j <= 12; ++j) {
        for (int k = -2049; k <= 2049; k += 2) values.push_back(std::ldexp(float(k), -j));
    }
    // The floats nearest to short decimals that end in 5 or 9s, and the
    // neighbours of powers of ten: just off a tie or a carry.
    for (int exponent = -12; exponent <= 10; ++exponent) {
        for (const char* mantissa : {"1", "5", "9.5", "9.95", "9.995", "9.9995", "9.99995", "1.25",
                                     "2.675", "1.005", "4.35", "0.45", "6.5"}) {
            const float decimal = std::strtof(
                (std::string(mantissa) + "e" + std::to_string(exponent)).c_str(), nullptr);
            for (float v :
                 {decimal, std::nextafter(decimal, 0.0f), std::nextafter(decimal, 1e30f)}) {
                values.push_back(v);
                values.push_back(-v);
            }
        }
    }
    std::mt19937 random(20261222);
    // Any bit pattern: every exponent alike.
    for (int i = 0; i < 20000; ++i) {
        const uint32_t bits = random();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    // Magnitudes that fit a field, spread evenly on a log scale.
    std::uniform_real_distribution<double> logarithm(-11.0, 10.0);
    for (int i = 0; i < 20000; ++i) {
        const float v = static_cast<float>(std::pow(10.0, logarithm(random)));
        values.push_back(i % 2 ? -v : v);
    }
    return values;
}

TEST(NumberLayoutOracle, FixedAndExponentAgreeForEveryWidthAndDecimals) {
    const std::vector<float> values = SampleValues();
    int mismatches = 0;
    for (float value : values) {
        for (int16_t width = 1; width <= 9; ++width) {
            for (int16_t decimals = 0; decimals <= width; ++decimals) {
                char fixed[9];
                char exponent[9];
                LayOutFixed(value, width, decimals, fixed);
                LayOutExponent(value, width, decimals, exponent);
                const std::string expectedFixed = OracleFixed(value, width, decimals);
                const std::string expectedExponent = OracleExponent(value, width, decimals);
                if (std::string(fixed, width) != expectedFixed && mismatches++ < 20) {
                    ADD_FAILURE() << "fixed " << std::hexfloat << value << " w" << width << " d"
                                  << decimals << ": \"" << std::string(fixed, width)
                                  << "\", expected \"" << expectedFixed << '"';
                }
                if (std::string(exponent, width) != expectedExponent && mismatches++ < 20) {
                    ADD_FAILURE() << "exponent " << std::hexfloat << value << " w" << width << " d"
                                  << decimals << ": \"" << std::string(exponent, width)
                                  << "\", expected \"" << expectedExponent << '"';
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    RecordProperty("values", static_cast<int>(values.size()));
    std::printf("layout oracle: %zu values, 54 width/decimals pairs each\n", values.size());
}

// The same comparison through the display operations on the model's page,
// for every seventh value of the sample: the field one column right of the
// column given, exactly `width` cells, nothing written beyond.
TEST(NumberLayoutOracle, ShowFixedAndShowExponentPutTheLayoutOnThePage) {
    const std::vector<float> values = SampleValues();
    sim::Machine machine;
    int mismatches = 0;
    size_t shown = 0;
    const sim::RunOutcome outcome = sim::RunProgram(machine, [&] {
        for (size_t v = 0; v < values.size(); v += 7) {
            ++shown;
            for (int16_t width = 1; width <= 9; ++width) {
                for (int16_t decimals = 0; decimals <= width; ++decimals) {
                    for (int layout = 0; layout < 2; ++layout) {
                        for (int column = 0; column < 12; ++column)
                            machine.screen.At(2, column) = {'~', 0x07};
                        std::string expected;
                        if (layout == 0) {
                            console::ShowFixed(3, 1, values[v], width, decimals);
                            expected = OracleFixed(values[v], width, decimals);
                        } else {
                            console::ShowExponent(3, 1, values[v], width, decimals);
                            expected = OracleExponent(values[v], width, decimals);
                        }
                        std::string row;
                        for (int column = 0; column < 12; ++column)
                            row += char(machine.screen.At(2, column).character);
                        const std::string wanted = "~" + expected + std::string(11 - width, '~');
                        if (row != wanted && mismatches++ < 20) {
                            ADD_FAILURE()
                                << (layout ? "ShowExponent " : "ShowFixed ") << std::hexfloat
                                << values[v] << " w" << width << " d" << decimals << ": \"" << row
                                << "\", expected \"" << wanted << '"';
                        }
                    }
                }
            }
        }
    });
    ASSERT_EQ(outcome.end, sim::RunEnd::Returned) << outcome.message;
    EXPECT_EQ(mismatches, 0);
    std::printf("display oracle: %zu values, 54 width/decimals pairs each\n", shown);
}

}  // namespace
