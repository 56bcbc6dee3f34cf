// The DOS keyboard services beyond the unechoed read (int 21h 01h, 0Ah and
// 0Bh), one handler per function. Each looks for the break key as DOS does.
#pragma once
#include <stdint.h>

namespace sim {

struct Machine;

// 01h: one key, echoed as console output; an extended key gives 00h, then
// its scan code, and each is echoed as it is read.
uint8_t dos_2101(Machine& machine);

// 0Ah: one edited line into `buffer` (DS:DX). buffer[0] is the most bytes
// the line may take including its carriage return; 0 returns at once and
// changes nothing. Typed characters are echoed and stored from buffer[2]
// on, a control character echoed as '^' and its letter; beyond buffer[0] - 1
// of them the bell rings instead. Backspace (or DEL) erases the last one (BS,
// blank, BS for each cell of its echo); Esc drops the whole line as DOS does:
// a '\', a new line, and blanks up to the column where the line began; LF and
// Ctrl-F are not stored, Ctrl-C is the break. Keys without an ASCII code are
// taken and ignored. Enter stores 0Dh after the characters, echoes a carriage
// return, and puts the count (0Dh not counted) in buffer[1].
void dos_210a(Machine& machine, uint8_t* buffer);

// 0Bh: FFh when a key is waiting to be read, 00h otherwise.
uint8_t dos_210b(Machine& machine);

}  // namespace sim
