// What the DOS startup code hands on to the rest of the DOS build.
#pragma once
#include <stdint.h>

namespace platform::startup {

// Kept by the startup code before anything else runs.
extern uint16_t program_segment_prefix;  // segment of the PSP
extern uint16_t heap_start;              // first byte past the uninitialised data
extern uint16_t heap_end;                // 1 KB below the initial stack pointer
extern uint16_t image_fits;              // 1 when the memory block holds data and stack

}  // namespace platform::startup
