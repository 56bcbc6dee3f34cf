// Small clean-ups around the allocator: dead code before it, and after it
// the moves that repeat what a register holds, tests the previous
// instruction already did, and zeroing by XOR where the flags are free.
#pragma once
#include "codegen/mir.h"

namespace ir86 {

void RemoveDeadCode(Function& f);
void Peephole(Function& f);
// After the allocation is chosen (it depends on which registers the pointers
// got, so the choice does not weigh it): LODS and STOS for steps that follow
// an access through SI or DI (string_steps.h).
void UseStringInstructions(Function& f);

}  // namespace ir86
