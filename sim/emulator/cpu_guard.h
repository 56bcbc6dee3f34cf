// An older processor on the emulated CPU, which is a 386 underneath: the
// instructions the older one lacks stop the run, and the pushes that store
// something else on it (FLAGS bits 12-15, SP) are corrected after they ran.
// A program built for the 8086 must never meet the first, and a program's
// processor test looks at the second.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <unicorn/unicorn.h>

#include "sim/model/conventional_memory.h"

namespace sim::emulator {

// Whether `processor` (86 for the 8086/8088, 286) lacks the instruction in
// `bytes`, `size` bytes long as the 386 decodes it. Segment overrides, REP
// and LOCK before the opcode are looked through.
bool ProcessorLacks(uint16_t processor, const uint8_t* bytes, size_t size);

struct CpuGuard {
    ConventionalMemory* memory = nullptr;
    uint16_t processor = 386;  // 86, 286 or 386 (no guard)
    // Called at the first instruction the processor lacks, with "instruction
    // the 8086 lacks at CS:IP"; it is expected to stop the emulation.
    void (*stop)(void* context, const char* message) = nullptr;
    void* context = nullptr;
    uint8_t pending = 0;  // the push of the instruction before, to correct
};

// Hooks the guard onto every instruction; for a 386 it adds nothing.
uc_err AddCpuGuard(uc_engine* uc, CpuGuard& guard, uc_hook& hook);

}  // namespace sim::emulator
