// The module's global variables as nasm data: initialised ones in .data,
// zero-initialised ones in .bss.
#pragma once
#include <functional>
#include <ostream>

#include "codegen/isel.h"

namespace llvm {
class GlobalVariable;
}

namespace ir86 {

// Returns the bytes written to .data and .bss. Only the globals that kept
// approves of are written (all when it is empty).
std::pair<int, int> PrintGlobals(const llvm::Module& module, const SymbolNames& names,
                                 std::ostream& out,
                                 const std::function<bool(const llvm::GlobalVariable&)>& kept = {});

}  // namespace ir86
