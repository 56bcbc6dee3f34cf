#include "codegen/constructors.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/Module.h>

#include <algorithm>

namespace ir86 {

using namespace llvm;

std::vector<const llvm::Function*> StaticConstructors(const Module& module) {
    const GlobalVariable* table = module.getNamedGlobal("llvm.global_ctors");
    if (!table || !table->hasInitializer()) return {};
    auto* entries = dyn_cast<ConstantArray>(table->getInitializer());
    if (!entries) return {};  // an empty table is a zeroinitializer
    std::vector<std::pair<uint64_t, const llvm::Function*>> ordered;
    for (const auto& entry : entries->operands()) {
        auto* fields = dyn_cast<ConstantStruct>(entry.get());
        auto* priority = fields ? dyn_cast<ConstantInt>(fields->getOperand(0)) : nullptr;
        auto* function =
            fields ? dyn_cast<llvm::Function>(fields->getOperand(1)->stripPointerCasts()) : nullptr;
        if (!priority || !function)
            throw CannotTranslate(
                "llvm.global_ctors: cannot translate: an entry that is no "
                "function of a constant priority");
        ordered.emplace_back(priority->getZExtValue(), function);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const llvm::Function*> functions;
    for (const auto& [priority, function] : ordered) functions.push_back(function);
    return functions;
}

void PrintConstructorTable(const Module& module, const SymbolNames& names, std::ostream& out) {
    auto functions = StaticConstructors(module);
    if (functions.empty()) return;
    out << "%define IR86_CONSTRUCTORS\n\talign 2, db 0\nL?constructors:\n";
    for (const auto* f : functions) out << "\tdw " << names.Of(f) << "\n";
    out << "L?constructors_end:\n";
}

}  // namespace ir86
