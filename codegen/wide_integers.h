// Integers wider than 64 bits, before selection: what the selector cannot do
// word by word, in terms of narrower integers.
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

// Multiplications and shifts (but by a whole number of words) of more than
// 64 bits become operations on their halves and 32-bit pieces.
void ExpandWideIntegers(llvm::Function& f);

}  // namespace ir86
