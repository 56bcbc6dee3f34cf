// The program's memory as the model's loader laid it out: the heap room
// lies in the model's conventional memory, in the program's data segment.
#include "platform/program_layout.h"

#include "sim/model/machine.h"

namespace platform::program_layout {

bool BlockHoldsImage() { return sim::RunningMachine().dos.program.image_fits; }

NearRegion HeapRegion() {
    sim::Dos& dos = sim::RunningMachine().dos;
    const sim::ProgramProcess& p = dos.program;
    uint8_t* start = dos.memory.At(p.data_segment, p.heap_start);
    return {start, start + (p.heap_end - p.heap_start)};
}

}  // namespace platform::program_layout
