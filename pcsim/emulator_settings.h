// How `run FILE.EXE` drives the emulated CPU: the instruction bound and the
// optional instruction count, set by the emulator options of this run.
#pragma once
#include "sim/emulator/cpu_run.h"

namespace pcsim {

struct EmulatorSettings {
    sim::emulator::CpuRunLimits limits;
    sim::emulator::CpuRunStatistics statistics;
    bool reportStack = false;
};

// The settings of the pcsim run in progress.
EmulatorSettings& CurrentEmulatorSettings();

}  // namespace pcsim
