// The module's global variables as nasm data: initialised ones in .data,
// zero-initialised ones in .bss.
#pragma once
#include <ostream>

#include "codegen/isel.h"

namespace ir86 {

// Returns the bytes written to .data and .bss.
std::pair<int, int> PrintGlobals(const llvm::Module& module, const SymbolNames& names,
                                 std::ostream& out);

}  // namespace ir86
