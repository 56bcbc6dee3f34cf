// Line entry fields for forms: a text, a real number or an integer typed at
// a place on the screen with the DOS line-editing keys and ended with Enter.
// The number fields read again, after erasing the entry, until it is a
// number within the bounds (both admissible) or the line is empty.
#pragma once
#include <stdint.h>

namespace console {

// Blanks length - 1 cells from (row, column) and reads at most length - 2
// characters. A non-empty entry becomes the text: the characters, '$', then
// blanks up to 20 characters. Then the text (new, or the old one after an
// empty line) is shown from (row, column), up to its '$' or its 20th
// character. A length outside 2 to 20 leaves no room for a text or more than
// the text holds: nothing is blanked, read or shown.
void EnterText(const int16_t& row, const int16_t& column, char (&text)[20], const int16_t& length);

// A real number of at most `width` characters (1 to 9). `accepted` is 1
// when a value was stored, 0 after an empty line or when the width or the
// bounds (low must be less than high) rule out any entry, in which case
// nothing is blanked or read.
void EnterReal(const int16_t& row, const int16_t& column, float& value, const float& low,
               const float& high, const int16_t& width, int16_t& accepted);

// The same for a 16-bit integer of at most `width` characters (1 to 5).
void EnterInteger(const int16_t& row, const int16_t& column, int16_t& value, const int16_t& low,
                  const int16_t& high, const int16_t& width, int16_t& accepted);

}  // namespace console
