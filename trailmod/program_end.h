// Ending the program: through DOS 4Ch with an exit code from DOS 2 on, the
// DOS 1 way (int 20h, no code) before that.
#pragma once
#include <stdint.h>

namespace trailmod {

// Asks DOS for its version once, at the start, for EndProgram.
void NoteDosVersion();

[[noreturn]] void EndProgram(uint8_t exitCode);

}  // namespace trailmod
