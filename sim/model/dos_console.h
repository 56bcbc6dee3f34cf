// The DOS console services (int 21h) on the machine's keyboard and text page,
// one handler per function. Like DOS, they look for the break key: a read
// that gets it, or a write that finds it waiting, writes "^C" and CR LF at
// the cursor and ends the program with return code 0 (the default handler).
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace sim {

struct Machine;

// What DOS keeps between console reads: the scan code of an extended key
// whose 00h has been delivered.
struct DosConsoleState {
    bool scanPending = false;
    uint8_t pendingScan = 0;
};

// 02h: one character to standard output (the console unless redirected).
void dos_2102(Machine& machine, uint8_t character);
// 08h: one key without echo; an extended key gives 00h, then its scan code.
uint8_t dos_2108(Machine& machine);
// 09h: the text up to its '$' to standard output, as 02h; at most `limit` bytes are
// looked at, so a text without '$' cannot run on through memory.
void dos_2109(Machine& machine, const uint8_t* text, size_t limit = SIZE_MAX);

// The pieces the handlers above are made of, for other console services.
// Takes a key for a DOS read, acting on the break key; ends the run when no
// key will come.
uint8_t DosReadByte(Machine& machine);
// The check DOS makes before console output.
void DosCheckBreak(Machine& machine);
// The break key seen: "^C" CR LF at the cursor, then the program's end.
[[noreturn]] void DosBreak(Machine& machine);

}  // namespace sim
