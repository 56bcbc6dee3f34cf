// After allocation: a load through SI into AL or AX, or a store of AL or AX
// through DI, whose pointer steps on by the size before anything else reads
// it, is one string instruction (LODSB/LODSW, STOSB/STOSW): the step is
// part of it (`*d++ = *s++` with the pointers there).
#pragma once
#include "codegen/mir.h"

namespace ir86 {

// Whether it changed anything in the block.
bool UseStringSteps(Function& f, Block& b);

}  // namespace ir86
