// Before selection: a product by a constant as shifts and additions where
// they cost fewer cycles than the 8086's MUL (some 120 clocks a word) and
// not many more instructions.
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

// Rewrites the function in place (after NarrowIntegers, whose narrow
// products are rewritten too).
void MultiplyByConstants(llvm::Function& f);

}  // namespace ir86
