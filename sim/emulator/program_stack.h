// Where a program's stack lies on the emulated CPU, for the harness to
// measure and guard it. The start-up of the DOS executables puts the stack
// at the top of the memory block (at most at offset FFF0h of the data
// segment) and guarantees it 1 KB; the heap, if any, ends right below.
#pragma once
#include <stdint.h>

#include "sim/emulator/dos_loader.h"
#include "sim/model/dos.h"

namespace sim::emulator {

struct ProgramStack {
    bool known = false;    // false: the block is too small, the start-up keeps its own stack
    uint16_t segment = 0;  // the data segment, which SS equals
    uint16_t top = 0;      // initial SP
    uint16_t bottom = 0;   // top - the guaranteed 1 KB
    uint16_t Bytes() const { return uint16_t(top - bottom); }
};

inline constexpr uint16_t GuaranteedStack = 1024;

// The stack as the start-up will set it up for the loaded program, from
// its block and the header's start-up stack (256 bytes above the
// uninitialised data).
ProgramStack StackOf(const Dos& dos, const EntryState& entry);

// Fills the stack with a pattern before the run, and afterwards finds how
// far down it was written: the deepest use in bytes.
void PaintStack(ConventionalMemory& memory, const ProgramStack& stack);
uint16_t DeepestStackUse(const ConventionalMemory& memory, const ProgramStack& stack);

}  // namespace sim::emulator
