// Entry of a data pattern one key at a time: two hex digits for a byte,
// four for a pair of bytes, or one letter for a ready-made pattern, in
// either case: X alternating bits (AAh), Y a mixed pattern (B6h D9h), Z all
// ones, R random data. The field is 5 cells from (row, column); typed digits
// are echoed, a preset is not shown. Enter returns without changing any
// output; Backspace erases the last digit typed. A key without an ASCII code
// comes as 00h, which is ignored, and its scan code, which is judged like a
// typed character (the Insert key, 52h, is 'R').
#pragma once
#include <stdint.h>

namespace console {

// `randomChosen` is 1 when R chose random data (the byte stays as it was)
// and 0 when a fixed pattern was set.
void EnterBytePattern(const int16_t& row, const int16_t& column, char (&text)[2], uint8_t& byte,
                      int16_t& randomChosen);

// The same with four digits; the bytes are in memory order, the first from
// characters 1 and 2.
void EnterWordPattern(const int16_t& row, const int16_t& column, char (&text)[4],
                      uint8_t (&bytes)[2], int16_t& randomChosen);

// Copies `source` into the text and sets the bytes from it, without the
// keyboard; a character that is not a hex digit counts as 0.
void SetWordPattern(char (&text)[4], uint8_t (&bytes)[2], const char (&source)[4]);

}  // namespace console
