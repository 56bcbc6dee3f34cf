// Keyboard input through DOS beyond the one-key read: a key with echo, the
// key-waiting test and an edited line.
#pragma once
#include <stdint.h>

namespace console {

// DOS 01h: waits for a key and echoes it; a key without an ASCII code
// arrives as two reads, 00h and then its scan code.
void ReadKeyEcho(uint8_t& character);

// DOS 0Bh: 1 when a key is waiting to be read, else 0.
void KeyWaiting(uint8_t& flag);

// DOS 0Ah: one line edited with the DOS keys. `size` is the most characters
// the line may take including its closing carriage return, so `buffer` holds
// size + 2 bytes; at most size - 1 characters can be typed. Afterwards the
// buffer reads two blanks, the characters typed, a carriage return and what
// it held before; `count` excludes the carriage return. A size of 0 leaves no
// room for even the carriage return: nothing is read and `count` is 0.
void ReadLine(char* buffer, const uint8_t& size, uint8_t& count);

}  // namespace console
