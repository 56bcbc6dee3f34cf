// The register-level adapter between the emulated CPU and the PC model: one
// short handler per BIOS or DOS function, each taking the registers, calling
// the model's service and putting its results back in the registers.
#pragma once
#include <stdint.h>

#include <string>

#include "sim/emulator/cpu_state.h"
#include "sim/model/machine.h"

namespace sim::emulator {

enum class ServiceOutcome {
    Continue,  // the program goes on after the int instruction
    Exit,      // the program ended through DOS (code in `exitCode`)
    Unknown    // no such service in this machine: the run stops
};

struct ServiceResult {
    ServiceOutcome outcome = ServiceOutcome::Continue;
    uint8_t exitCode = 0;
};

// Serves `int interrupt` with `state`. The model may end the program from
// inside (break key, keys used up); that leaves through the model's own
// program end, which the caller catches.
ServiceResult ServeInterrupt(Machine& machine, uint8_t interrupt, CpuState& state);

}  // namespace sim::emulator
