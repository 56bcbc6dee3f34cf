// Before selection: the integer intrinsics that the selector does not write in
// line become plain IR it does (shifts, selects, compares, and the 16-bit bit
// counts it calls helpers for), and the hint intrinsics go.
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

// Rewrites the function in place; throws CannotTranslate (naming the call)
// for an overflow intrinsic whose pair is used other than by extractvalue.
void ExpandIntrinsics(llvm::Function& f);

}  // namespace ir86
