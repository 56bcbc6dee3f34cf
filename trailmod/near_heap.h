// The program's heap: the room the start-up left between the end of the
// uninitialised data and 1 KB below the stack, handed out front to back and
// never given back (the program ends right after its one edit).
#pragma once
#include <stdint.h>

namespace trailmod {

void StartHeap();

// `bytes` of heap, or null when the room is used up.
void* AllocateFromHeap(uint16_t bytes);

// For what cannot go on without its heap block: "not enough memory" and a
// line end, exit code 2.
[[noreturn]] void EndForLackOfMemory();

}  // namespace trailmod
