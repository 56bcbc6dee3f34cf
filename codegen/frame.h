// Frame lowering: stack objects (locals and spill slots) placed below BP,
// sharing bytes when their lifetimes do not overlap.
#pragma once
#include "codegen/mir.h"

namespace ir86 {

void LayOutFrame(Function& f);

// The stack bytes the function uses itself: return address, saved BP, SI
// and DI, its frame, and the most it pushes for a call (an upper bound).
int OwnStackBytes(const Function& f);

}  // namespace ir86
