// A 16-bit register of the emulated processor, read or written through
// Unicorn's 64-bit register interface: for the CPU guard and run86.
#pragma once
#include <stdint.h>
#include <unicorn/unicorn.h>

namespace sim::emulator {

inline uint16_t Read16(uc_engine* uc, int reg) {
    uint64_t value = 0;
    uc_reg_read(uc, reg, &value);
    return uint16_t(value);
}

inline void Write16(uc_engine* uc, int reg, uint16_t value) {
    uint64_t wide = value;
    uc_reg_write(uc, reg, &wide);
}

}  // namespace sim::emulator
