// Which instructions a run of generated code may execute: the 8086's own.
// Unicorn runs a 386, so anything later would pass unnoticed without this.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace codegen_tests {

// Null when `bytes` (one decoded instruction, prefixes included) is an
// 8086 instruction, else what the 8086 lacks. `count` is the number of
// bytes the decoder reported for the instruction.
const char* MissingOn8086(const uint8_t* bytes, size_t count);

// Instructions the 8086 has but runs differently from the 386 that
// Unicorn emulates, so a result computed here would not hold there.
enum class DifferentOn8086 : uint8_t {
    None,
    PushSp,         // PUSH SP stores the decremented SP on the 8086
    ShiftByCl,      // the 8086 does not reduce the count in CL mod 32
    SignedDivide8,  // IDIV: a quotient of -128 traps on the 8086
    SignedDivide16  // IDIV: a quotient of -32768 traps on the 8086
};
DifferentOn8086 Classify(const uint8_t* bytes, size_t count);

}  // namespace codegen_tests
