// Before selection: the variable part of each address computed once and its
// constant part left for the address mode. `&a[i].x` and `&a[i].y` share
// the register that holds `a + i * size`, and each adds its field offset as
// the displacement of `[bx+2]`.
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

// Rewrites the function's GEPs in place.
void ShareAddresses(llvm::Function& f);

}  // namespace ir86
