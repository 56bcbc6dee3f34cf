// Copy coalescing before register allocation: the two sides of a copy
// whose live ranges never meet become one virtual register, and the copy
// goes. Phi moves, two-address copies and a value handed from one name to
// the next then cost nothing, whether the value ends in a register or in
// one frame slot.
#pragma once
#include <set>
#include <vector>

#include "codegen/mir.h"

namespace ir86 {

// Returns each virtual register's class (the register that now stands for
// it); the registers of `apart` are joined with none.
std::vector<int> CoalesceCopies(Function& f, const std::set<int>& apart = {});

// Register allocation and the peephole after it, with the copies coalesced
// and without: joining two values removes their copy but gives the
// allocator one longer range to place, which may then go to memory whole.
// So a joined value that was spilled is taken apart again and allocation
// tried once more; the function keeps the cheapest result.
void AllocateWithCoalescing(Function& f);

}  // namespace ir86
