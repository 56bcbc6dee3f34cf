// DOS console services (int 21h) that read the keyboard and write at the cursor.
#pragma once
#include <stdint.h>

namespace platform::console {

// Function 02h: one character at the cursor, as console output.
void WriteChar(uint8_t character);

// Function 09h: the characters of `text` up to its '$', as console output.
void PrintText(const char* text);

// Function 08h: waits for a key and returns it without echo; a key without
// an ASCII code arrives as 00h, then its scan code. DOS checks for break.
uint8_t ReadKeyNoEcho();

}  // namespace platform::console
