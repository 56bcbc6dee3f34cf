// The interrupt vector table at 0000:0000 that DOS functions 35h and 25h
// read and write: one far address (offset word, then segment word) per
// interrupt. Every write through 25h is logged, so a test can tell whether a
// program set a vector at all.
#pragma once
#include <stdint.h>

#include <vector>

#include "sim/model/conventional_memory.h"

namespace sim {

struct FarPointer {
    uint16_t segment = 0;
    uint16_t offset = 0;
    bool operator==(const FarPointer&) const = default;
};

struct VectorWrite {
    uint8_t interrupt;
    FarPointer handler;
};

FarPointer ReadVector(const ConventionalMemory& memory, uint8_t interrupt);
void WriteVector(ConventionalMemory& memory, uint8_t interrupt, FarPointer handler);

}  // namespace sim
