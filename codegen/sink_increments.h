// Before selection: a loop's step of a pointer or a counter (p + 1, n - 1)
// moved down to just before its first use in its block, after the last
// reads of the old value, so that the two are not live at once and the
// allocator can step the one register in place (`*d++ = *s++`).
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

void SinkIncrements(llvm::Function& f);

}  // namespace ir86
