// The three layouts that turn a number into exactly `width` characters,
// right-aligned with leading blanks, or `width` asterisks when the number
// needs more room. Real values are rounded half away from zero on their exact
// decimal digits; a negative value that rounds to zero shows no '-'.
#pragma once
#include <stdint.h>

namespace console {

// The widest field any layout is asked for.
inline constexpr int16_t LayoutWidthMax = 9;

// Optional '-', then the digits without leading zeros. Writes `width`
// characters (1 to LayoutWidthMax) into `out`.
void LayOutInteger(const int16_t& value, const int16_t& width, char* out);

// Optional '-', the integer part, the point, `decimals` digits. No digit
// stands before the point when the integer part is 0, except that a number
// without decimals shows "0.". Infinities and NaNs need more than any width.
void LayOutFixed(const float& value, const int16_t& width, const int16_t& decimals, char* out);

// Optional '-', one digit 1 to 9, the point, `decimals` digits, 'E', the
// exponent's sign and two digits; zero shows no digit before the point and
// the exponent +00.
void LayOutExponent(const float& value, const int16_t& width, const int16_t& decimals, char* out);

}  // namespace console
