// Frame lowering: stack objects (locals and spill slots) placed below BP,
// sharing bytes when their lifetimes do not overlap.
#pragma once
#include "codegen/mir.h"

namespace ir86 {

void LayOutFrame(Function& f);

}  // namespace ir86
