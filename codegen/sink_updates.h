// Before allocation: a value computed from a copy of another ("mov t, s;
// add t, 1") while the other is still read moves below the last read, so
// that s ends at the copy and both share a register (a pointer's increment
// in `*d++ = *s++`).
#pragma once
#include "codegen/mir.h"

namespace ir86 {

void SinkUpdates(Function& f);

}  // namespace ir86
