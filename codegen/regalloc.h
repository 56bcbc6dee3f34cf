// Register allocation: linear scan over live ranges with holes, the fixed
// uses of AX CX DX SI DI as constraints, copy hints, and spilling to frame
// slots with the memory operands the 8086 allows.
#pragma once
#include <set>

#include "codegen/mir.h"

namespace ir86 {

// Returns the virtual registers that went to memory.
std::set<int> AllocateRegisters(Function& f);

}  // namespace ir86
