// What the DOS startup code hands on to the rest of the DOS build: the g++
// build's start-up (gcc/startup.cpp) defines these, the 8086 build's
// (executable.asm) keeps them in words it gives these names too.
#pragma once
#include <stdint.h>

namespace platform::startup {

// Kept by the startup code before anything else runs.
extern uint16_t programSegmentPrefix;  // segment of the PSP
extern uint16_t heapStart;             // first byte past the uninitialised data
extern uint16_t heapEnd;               // 1 KB below the initial stack pointer
extern uint16_t imageFits;             // 1 when the memory block holds data and stack

}  // namespace platform::startup
