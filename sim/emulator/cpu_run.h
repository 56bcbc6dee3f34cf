// Running a loaded DOS executable on the emulated CPU (Unicorn, 16-bit
// mode) against the PC model. The model's memory is the CPU's memory.
#pragma once
#include <stdint.h>

#include "sim/emulator/dos_loader.h"
#include "sim/model/machine.h"

namespace sim::emulator {

struct CpuRunLimits {
    // The run stops as a fault after this many instructions (0: no bound).
    uint64_t instructions = 4'000'000'000;
    // Instructions in [skipBegin, skipEnd) of the code segment are not
    // counted by `counted` (for measuring without a known pause loop).
    uint16_t skipBegin = 0, skipEnd = 0;
    bool countInstructions = false;
    // 86 (the 8086/8088), 186 or 286: the run stops as a fault at the first
    // instruction that processor lacks, and gets its results of those it
    // runs otherwise (see cpu_guard.h and cpu_model.h). 386 (the default):
    // the emulated CPU as it is, but for IP running past FFFFh.
    uint16_t processor = 386;
};

struct CpuRunStatistics {
    uint64_t counted = 0;  // instructions counted (countInstructions)
    // The program's own stack (see program_stack.h): its size, and how deep
    // the run went into it. Both 0 when the program never had one.
    uint16_t stackBytes = 0;
    uint16_t deepestStack = 0;
};

// Runs from `entry` until the program ends. Every end goes through the
// model's program end (EndProgram): DOS exits as Exited, the model's own
// ends as they came, and emulator stops (CPU exception, unknown service,
// memory outside 1 MB, the instruction bound, an instruction that the
// processor of `limits` lacks, a write outside the program's memory block,
// a stack grown past its 1 KB) as MachineFault with the place CS:IP in the
// message. Must be called inside sim::RunProgram.
[[noreturn]] void RunOnCpu(Machine& machine, const EntryState& entry, const CpuRunLimits& limits,
                           CpuRunStatistics* statistics = nullptr);

}  // namespace sim::emulator
