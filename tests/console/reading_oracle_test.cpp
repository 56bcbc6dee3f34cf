// The entry fields' number reading against an independent reference: a
// regular expression for what the syntax allows, and glibc's strtof (which
// rounds correctly, ties to even) or a wide integer for the value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "console/number_reading.h"

namespace {

using console::ReadIntegerText;
using console::ReadRealText;

std::string WithoutBlanks(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (c != ' ') kept += c;
    }
    return kept;
}

uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// What the real syntax makes of `text`: nullopt-like `valid` false, or the
// strtof spelling of the number.
struct RealReference {
    bool valid;
    float value;
};

RealReference ReferenceReal(const std::string& text) {
    static const std::regex Real(
        "([+-]?)([0-9]+\\.?[0-9]*|\\.[0-9]+)(([EeDd][+-]?|[+-])([0-9]+))?");
    const std::string kept = WithoutBlanks(text);
    if (kept.empty()) return {true, 0.0f};
    std::smatch parts;
    if (!std::regex_match(kept, parts, Real)) return {false, 0.0f};
    std::string spelled = parts[1].str() + parts[2].str();
    if (parts[3].matched) {
        const std::string marker = parts[4].str();
        spelled += "e";
        if (marker.back() == '-') spelled += "-";
        spelled += parts[5].str();
    }
    const float value = std::strtof(spelled.c_str(), nullptr);
    if (std::isinf(value)) return {false, 0.0f};  // beyond the largest float
    return {true, value};
}

struct IntegerReference {
    bool valid;
    int16_t value;
};

IntegerReference ReferenceInteger(const std::string& text) {
    static const std::regex Integer("[+-]?[0-9]+");
    const std::string kept = WithoutBlanks(text);
    if (kept.empty()) return {true, 0};
    if (!std::regex_match(kept, Integer)) return {false, 0};
    // Leading zeros do not count against the range.
    const size_t start = kept.find_first_not_of("+-0");
    const std::string digits = start == std::string::npos ? "0" : kept.substr(start);
    if (digits.size() > 6) return {false, 0};
    const long magnitude = std::stol(digits);
    const long value = kept[0] == '-' ? -magnitude : magnitude;
    if (value < -32768 || value > 32767) return {false, 0};
    return {true, static_cast<int16_t>(value)};
}

// Counts what was tried and stops the report after a few differences.
struct Comparison {
    long tried = 0;
    long accepted = 0;
    int failures = 0;

    void Real(const std::string& text) {
        ++tried;
        const RealReference expected = ReferenceReal(text);
        float value = -12345.0f;
        const bool valid = ReadRealText(text.data(), static_cast<int16_t>(text.size()), value);
        accepted += valid;
        if (valid != expected.valid || (valid && Bits(value) != Bits(expected.value)) ||
            (!valid && value != -12345.0f)) {
            if (failures++ < 20) {
                ADD_FAILURE() << "real \"" << text << "\": " << (valid ? "accepted " : "refused ")
                              << std::hexfloat << value << ", expected "
                              << (expected.valid ? "accepted " : "refused ") << expected.value;
            }
        }
    }

    void Integer(const std::string& text) {
        ++tried;
        const IntegerReference expected = ReferenceInteger(text);
        int16_t value = 4321;
        const bool valid = ReadIntegerText(text.data(), static_cast<int16_t>(text.size()), value);
        accepted += valid;
        if (valid != expected.valid || (valid && value != expected.value) ||
            (!valid && value != 4321)) {
            if (failures++ < 20) {
                ADD_FAILURE() << "integer \"" << text
                              << "\": " << (valid ? "accepted " : "refused ") << value
                              << ", expected " << (expected.valid ? "accepted " : "refused ")
                              << expected.value;
            }
        }
    }
};

// Every string up to `longest` characters over `alphabet`.
template <typename Visit>
void EveryString(const std::string& alphabet, int longest, Visit visit) {
    std::string text;
    for (int length = 1; length <= longest; ++length) {
        std::vector<size_t> index(length, 0);
        for (;;) {
            text.assign(length, ' ');
            for (int i = 0; i < length; ++i) text[i] = alphabet[index[i]];
            visit(text);
            int i = length - 1;
            while (i >= 0 && ++index[i] == alphabet.size()) index[i--] = 0;
            if (i < 0) break;
        }
    }
}

// Strings of up to nine characters that look like numbers most of the time.
std::string RandomEntry(std::mt19937& random) {
    static const std::string Pieces[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
                                         "5", "9", ".", " ", "+", "-", "E", "e", "D", "d"};
    std::uniform_int_distribution<int> length(1, 9);
    std::uniform_int_distribution<int> piece(0, std::size(Pieces) - 1);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text;
    const int wanted = length(random);
    if (random() % 2) {
        // digits, a point somewhere, maybe an exponent
        while (static_cast<int>(text.size()) < wanted) text += char('0' + digit(random));
        if (random() % 2) text[random() % text.size()] = '.';
        if (text.size() > 3 && random() % 2) {
            const char* markers[] = {"E", "e-", "D+", "-", "+", "d"};
            const std::string marker = markers[random() % 6];
            text.replace(text.size() - 2, marker.size(), marker);
        }
    } else {
        while (static_cast<int>(text.size()) < wanted) text += Pieces[piece(random)];
    }
    return text.substr(0, 9);
}

TEST(NumberReadingOracle, RealSyntaxAndRoundingMatchTheReference) {
    Comparison comparison;
    EveryString(" 0159.+-Edx", 5, [&](const std::string& text) { comparison.Real(text); });
    EveryString(" 37.-eDa", 4, [&](const std::string& text) { comparison.Real(text); });
    std::mt19937 random(7031988);
    for (int i = 0; i < 300000; ++i) comparison.Real(RandomEntry(random));

    // Halfway points between neighbouring floats, printed exactly (they are
    // doubles), and their neighbours just above and below: the hard cases of
    // rounding, subnormals and the overflow edge included.
    std::vector<float> around = {std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 1.0f,
                                 0.1f,
                                 1e10f};
    for (int i = 0; i < 3000; ++i) {
        const uint32_t bits = random() % 0x7F800000u;
        float v;
        std::memcpy(&v, &bits, sizeof v);
        around.push_back(v);
    }
    for (float low : around) {
        // Above the largest float, the next step would be 2^128.
        const float next = std::nextafter(low, std::numeric_limits<float>::infinity());
        const double high = std::isinf(next) ? std::ldexp(1.0, 128) : next;
        const double middle = (static_cast<double>(low) + high) / 2;
        char exact[256];
        std::snprintf(exact, sizeof exact, "%.130e", middle);
        std::string text = exact;
        const size_t e = text.find('e');
        const std::string mantissa = text.substr(0, e);
        const std::string exponent = text.substr(e);
        comparison.Real(mantissa + exponent);
        comparison.Real("-" + mantissa + exponent);
        comparison.Real(mantissa + "000001" + exponent);     // just above
        comparison.Real(mantissa.substr(0, 40) + exponent);  // just below
        comparison.Real(mantissa + std::string(150, '0') + "1" +
                        exponent);  // beyond the digits kept
    }
    // Long numbers, so that digits beyond those kept are cut before and after
    // the point, with exponents that bring them back into range.
    for (int i = 0; i < 3000; ++i) {
        std::string digits(100 + random() % 150, '0');
        for (char& d : digits) d = char('0' + random() % 10);
        const size_t point = random() % digits.size();
        const int exponent = int(random() % 400) - 250;
        comparison.Real(digits.substr(0, point) + "." + digits.substr(point) + "E" +
                        std::to_string(exponent));
    }
    comparison.Real(std::string(300, '0') + "1.5");
    comparison.Real("0." + std::string(300, '0') + "1E+301");
    comparison.Real("1E99999999999");
    comparison.Real("1E-99999999999");
    EXPECT_EQ(comparison.failures, 0);
    std::printf("real reading: %ld entries tried, %ld accepted\n", comparison.tried,
                comparison.accepted);
}

TEST(NumberReadingOracle, IntegerSyntaxAndRangeMatchTheReference) {
    Comparison comparison;
    EveryString(" 0123579+-.x", 5, [&](const std::string& text) { comparison.Integer(text); });
    for (int value = -99999; value <= 99999; ++value) {
        comparison.Integer(std::to_string(value));
        if (value >= 0) comparison.Integer("+" + std::to_string(value));
    }
    for (const char* text : {"32767", "32768", "-32768", "-32769", "0000032767", "99999999999999",
                             "- 3 2 7 6 8", "+ 0"}) {
        comparison.Integer(text);
    }
    EXPECT_EQ(comparison.failures, 0);
    std::printf("integer reading: %ld entries tried, %ld accepted\n", comparison.tried,
                comparison.accepted);
}

}  // namespace
