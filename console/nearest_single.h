// The single-precision value nearest to a decimal number, ties to even,
// found with whole-number arithmetic only (the DOS build has no FPU and no
// library to lean on).
#pragma once
#include <stdint.h>

namespace console {

// The most digits NearestSingle takes. A longer number can be cut to this
// many digits if its last kept digit is made 1 whenever a non-zero digit was
// cut: no halfway point between two floats has that many digits, so the
// rounding comes out the same.
inline constexpr int16_t ExactDigitsMax = 120;

// `value` becomes the float nearest to (-1 if negative) * D * 10^tenExponent,
// where D is the whole number of the `count` digits (each 0 to 9, most
// significant first, count at most ExactDigitsMax). Values too small for a
// float round to a subnormal or to (signed) zero. Returns false, leaving
// `value` alone, when the number rounds beyond the largest float.
bool NearestSingle(const uint8_t* digits, int16_t count, int32_t tenExponent, bool negative,
                   float& value);

}  // namespace console
