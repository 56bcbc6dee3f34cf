// The 8086 registers a program relies on around a call that may clobber
// them. The host build of a program has no real registers of its own; the
// model keeps them so that what a program saves and restores can be shown.
#pragma once
#include <stdint.h>

namespace sim {

struct CpuRegisters {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint16_t si = 0, di = 0, bp = 0, sp = 0;
    uint16_t cs = 0, ds = 0, es = 0, ss = 0;
    bool direction = false;  // DF: string instructions run downward when set

    bool operator==(const CpuRegisters&) const = default;
};

}  // namespace sim
