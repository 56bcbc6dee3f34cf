// The exact decimal digits of a single-precision value. Every finite float is
// a whole number times a power of two, so its decimal expansion ends; the
// number layouts round these digits themselves, half away from zero, which
// no conversion that rounds ties to even can give them.
#pragma once
#include <stdint.h>

namespace console {

// The most significant digits a float's expansion can have: 2^-149 times a
// 24-bit whole number has 112 of them.
inline constexpr int16_t ExpansionDigitsMax = 120;

// The value is 0.d1 d2 ... dn times 10^pointPosition, negative when
// `negative` says so; d1 is not 0, and zero has no digits at all. `finite`
// is false for infinities and NaNs, which have no digits.
struct DecimalExpansion {
    uint8_t digits[ExpansionDigitsMax];
    int16_t count;
    int16_t pointPosition;
    bool negative;
    bool finite;
};

// Fills `expansion` with the exact digits of `value`, using whole-number
// arithmetic on the value's bits only.
void ExpandExactly(const float& value, DecimalExpansion& expansion);

// Rounds the magnitude to its first `kept` digits, half away from zero: the
// digit after them decides alone, since the expansion is exact. `kept` may be
// 0 or less (the value then rounds to 0 or to one unit of the next power of
// ten).
void RoundToDigits(DecimalExpansion& expansion, int16_t kept);

}  // namespace console
