// One character from the keyboard or to the screen through the DOS console.
#pragma once
#include <stdint.h>

namespace console {

// DOS 08h: waits for a key and delivers it without echo; a key without an
// ASCII code arrives as two reads, 00h and then its scan code. DOS checks for
// the break keys during the read.
void ReadKey(uint8_t& character);

// DOS 02h: one character at the cursor; the cursor moves on and the cell
// keeps its attribute.
void WriteChar(const uint8_t& character);

}  // namespace console
