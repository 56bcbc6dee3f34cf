// Vector arithmetic as arithmetic on the elements, before selection.
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

// Runs LLVM's scalarizer on a function that computes on vectors; one that
// does not is left exactly as it was.
void ScalarizeVectors(llvm::Function& f);

}  // namespace ir86
