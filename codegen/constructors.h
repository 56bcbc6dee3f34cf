// The static constructors of a module (`llvm.global_ctors`): the link keeps
// them as roots, and the data holds their addresses, in the order they run,
// between the labels L?constructors and L?constructors_end, which the
// start-ups walk before they call the entry (a program with none has no
// table, and its start-up calls the entry straight).
#pragma once
#include <ostream>
#include <vector>

#include "codegen/isel.h"

namespace llvm {
class Function;
class Module;
}  // namespace llvm

namespace ir86 {

// By priority, then in the order listed; empty without llvm.global_ctors.
std::vector<const llvm::Function*> StaticConstructors(const llvm::Module& module);

// The table, for .data, and the definition that tells the start-up it is
// there; nothing when the module has no constructors.
void PrintConstructorTable(const llvm::Module& module, const SymbolNames& names, std::ostream& out);

}  // namespace ir86
