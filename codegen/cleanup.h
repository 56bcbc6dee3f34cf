// Small clean-ups around the allocator: dead code before it, and after it
// the moves that repeat what a register holds, tests the previous
// instruction already did, and zeroing by XOR where the flags are free.
#pragma once
#include "codegen/mir.h"

namespace ir86 {

bool WritesFlags(const Instr& in);
bool ReadsFlags(const Instr& in);

void RemoveDeadCode(Function& f);
void Peephole(Function& f);

}  // namespace ir86
