// What the start-up found out about the program's memory before the first
// call into the program: it places the stack at the top of the memory block
// (at most at offset FFF0h of the data segment) and leaves the room from the
// end of the uninitialised data up to 1 KB below the stack to the program.
#pragma once
#include <stdint.h>

namespace platform::program_layout {

struct NearRegion {
    uint8_t* start;
    uint8_t* end;  // one past the last byte; equal to start when there is no room
};

// Whether the block DOS gave the program holds its data, its uninitialised
// data and its initial stack.
bool BlockHoldsImage();

// The room for the program's heap.
NearRegion HeapRegion();

}  // namespace platform::program_layout
