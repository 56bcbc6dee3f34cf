// Before selection: phis of one block that always hold the same value
// (the same start and the same update on every edge, as when two sums of
// the source are one after the optimiser's rewriting) made one, with the
// computations that then repeat each other, so that the loop carries the
// value once instead of in two sets of registers or slots.
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

void MergeCongruentPhis(llvm::Function& f);

}  // namespace ir86
