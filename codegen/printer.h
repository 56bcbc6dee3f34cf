// Printing: prologue and epilogue, expansion of the pseudo-instructions,
// branch layout and relaxation of the 8086's short conditional jumps, and
// the nasm text.
#pragma once
#include <ostream>

#include "codegen/mir.h"

namespace ir86 {

// Removes jumps to the next block and turns a conditional jump over the
// next block's jump into the inverted one.
void SimplifyBranches(Function& f);

// Writes the function; returns its size in bytes as estimated (an upper bound).
int PrintFunction(const Function& f, std::ostream& out);

}  // namespace ir86
