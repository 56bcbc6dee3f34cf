// Before selection: integers of odd widths (i2 to i63 other than i8, i16 and
// i32) as the next of i8, i16, i32 and i64, which the selector handles.
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

// Rewrites the function in place (after ExpandIntrinsics, so that no
// intrinsic of an odd width is left); throws CannotTranslate naming the first
// value of an odd width it cannot widen: an argument, a call, a return.
void WidenOddIntegers(llvm::Function& f);

}  // namespace ir86
