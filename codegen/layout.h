// The order of a function's blocks, chosen so that a block falls through to
// the successor it jumps to where that costs nothing elsewhere.
#pragma once
#include <vector>

#include "codegen/mir.h"

namespace ir86 {

// Puts the blocks in `order` (a permutation of their indices; the entry
// stays first) and renumbers every jump's target.
void ReorderBlocks(Function& f, const std::vector<int>& order);

// Jumps to a block that is only a jump go to its target, and such a block
// goes where nothing runs into it (an edge's copies that coalescing
// emptied): before the layout, and again when branches are simplified.
void BypassJumpBlocks(Function& f);

// After allocation (whose linear scan follows the order the selector made),
// while every block still ends in explicit jumps: after each block comes one
// of its successors whose other forward predecessors are already placed (the
// block after it in the present order, else the final JMP's target, else the
// lowest of them), else the first block not yet placed, so that a loop's exit
// follows the loop's last block and the latch's "jcc exit; jmp top" becomes
// one conditional jump back.
void LayOutBlocks(Function& f);

}  // namespace ir86
