// The time an 8086 takes for one instruction, from the execution-unit
// timings of Intel's 8086 family manual: clocks per instruction form, plus
// the effective-address time of a memory operand. What depends on the run
// (the iterations of a REP, the count in CL, a jump taken or not) is left
// as a formula for the caller to finish once the run has shown it.
//
// Not modelled: the prefetch queue and the bus (an instruction waiting for
// its own bytes), the four clocks more of a word moved to or from an odd
// address, wait states, and the operand-dependent spread of MUL and DIV
// (the middle of Intel's range is taken).
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace bench {

enum class Timing : uint8_t {
    Fixed,      // cycles
    Repeated,   // cycles + perCount * iterations (a string instruction under REP)
    ShiftByCl,  // cycles + perCount * CL
    Branch      // cycles when it falls through, taken when it jumps
};

struct InstructionCost {
    bool known = false;  // false: not an instruction this table times
    uint8_t length = 0;  // bytes, prefixes included
    Timing timing = Timing::Fixed;
    uint32_t cycles = 0;
    uint32_t perCount = 0;
    uint32_t taken = 0;
    bool registerMove = false;  // MOV between two general registers
};

// The cost of the instruction at `bytes` (at most `count` of them read).
InstructionCost CostOf(const uint8_t* bytes, size_t count);

// The clocks for calculating the effective address of a ModRM byte's memory
// operand (mod 0-2), segment override not included.
uint32_t EffectiveAddressCycles(uint8_t modrm);

}  // namespace bench
