// Before selection: a loop's test of a counter against a bound that does not
// change in the loop (`i == n`), where the loop also steps the counter
// (`i + c`), made a test of the stepped value (`i + c == n + c`, the same in
// wrapping arithmetic), so that the old value ends at the step and one
// register steps in place instead of holding both across the compare.
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

void TestSteppedValues(llvm::Function& f);

}  // namespace ir86
