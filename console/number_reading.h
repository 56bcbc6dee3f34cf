// Numbers typed into the entry fields. Blanks are ignored wherever they
// stand, and an entry of blanks only reads as 0.
#pragma once
#include <stdint.h>

namespace console {

// An optional '+' or '-' and decimal digits, from -32768 to 32767. Returns
// false, leaving `value` alone, for anything else.
bool ReadIntegerText(const char* characters, int16_t count, int16_t& value);

// An optional sign, digits with at most one point, and an optional exponent:
// E, e, D or d, an optional sign and digits; a sign right after the digits
// also starts the exponent, so "1.5+2" reads as 150. The value is the float
// nearest to the decimal number (ties to even); it must not round beyond the
// largest float. Returns false, leaving `value` alone, otherwise.
bool ReadRealText(const char* characters, int16_t count, float& value);

}  // namespace console
