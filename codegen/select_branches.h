// Before selection: the selects of a block on one condition made a branch
// and phis, as for a processor without conditional moves, when an arm has
// work of its own or the condition serves more than one select: each arm's
// computation runs only on the path that takes it, and the condition is
// tested once. A count of the condition (`n + zext c`) is such a select
// first, so that it becomes an increment on the path that counts.
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

void BranchSelects(llvm::Function& f);

}  // namespace ir86
