// One-key entry: a key read without echo becomes a KeyCode, and a printable
// choice is echoed at the cursor.
#pragma once
#include <stdint.h>

namespace console {

// 0 to 35 for digits and letters (their base-36 value, either case), 40 to 43
// for the down, up, left and right arrows, 44 Enter, 45 blank, 46 '-',
// 47 '+', 51 to 60 for F1 to F10, and 0 for every other key.
using KeyCode = int16_t;

inline constexpr KeyCode DownArrowCode = 40;
inline constexpr KeyCode UpArrowCode = 41;
inline constexpr KeyCode LeftArrowCode = 42;
inline constexpr KeyCode RightArrowCode = 43;
inline constexpr KeyCode EnterCode = 44;
inline constexpr KeyCode BlankCode = 45;
inline constexpr KeyCode MinusCode = 46;
inline constexpr KeyCode PlusCode = 47;
inline constexpr KeyCode FirstFunctionKeyCode = 51;  // F1; F10 is 60

// The first byte DOS delivers for a key without an ASCII code, as two hex
// digits; its scan code follows as a second byte.
inline constexpr char ExtendedKeyMarker[2] = {'0', '0'};

// Waits for one key and stores its KeyCode. An ordinary key is echoed at the
// cursor as its digit 1 to 9, its upper-case letter, or a blank for every
// other code (the digit 0 included); an extended key is read whole (marker
// and scan code) and not echoed.
void ReadKeyCode(KeyCode& code);

}  // namespace console
