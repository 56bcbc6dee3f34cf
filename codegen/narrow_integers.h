// Before selection: wide integer operations done at the width their result
// and operands need, from what is known of their bits. A product of which
// only the low word (or the low 32 bits) is used is multiplied at that
// width; a compare, division or remainder of operands that fit a narrower
// width is done at it. The selector writes the narrow forms in line where
// the wide ones would call a helper or work on every word.
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

// Rewrites the function in place (after WidenOddIntegers: every integer is
// 8, 16, 32 or 64 bits wide).
void NarrowIntegers(llvm::Function& f);

}  // namespace ir86
