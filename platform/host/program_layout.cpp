// The program's memory as the model's loader laid it out: the heap room
// lies in the model's conventional memory, in the program's data segment.
#include "platform/program_layout.h"

#include "sim/model/machine.h"

namespace platform::program_layout {

bool BlockHoldsImage() { return sim::RunningMachine().dos.program.imageFits; }

NearRegion HeapRegion() {
    sim::Dos& dos = sim::RunningMachine().dos;
    const sim::ProgramProcess& p = dos.program;
    uint8_t* start = dos.memory.At(p.dataSegment, p.heapStart);
    return {start, start + (p.heapEnd - p.heapStart)};
}

}  // namespace platform::program_layout
