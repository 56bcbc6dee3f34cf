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

// Function 01h: waits for a key, echoes it as console output and returns
// it; a key without an ASCII code arrives as 00h, then its scan code. DOS
// checks for break.
uint8_t ReadKeyEcho();

// Function 0Ah: one line edited with the DOS keys into `buffer` (DS:DX).
// The caller sets buffer[0] to the most bytes the line may take including
// its closing carriage return; DOS stores the count of characters (the
// carriage return not counted) in buffer[1] and the characters from
// buffer[2] on, followed by 0Dh. A buffer[0] of 0 returns at once.
void ReadLine(uint8_t* buffer);

// Function 0Bh: FFh when a key is waiting to be read, 00h otherwise. DOS
// checks for break.
uint8_t KeyStatus();

}  // namespace platform::console
