// The 8086 has no vector registers: a vector operation is its elements'
// operations one by one. LLVM's scalarizer does that split; what it leaves
// of the vectors themselves (a function's vector arguments and results,
// loads and stores of whole vectors, and the element inserts and extracts
// that join them to the scalars) the selector holds as the elements' words.
#include "codegen/scalarize_vectors.h"

#include <llvm/IR/Function.h>
#include <llvm/IR/InstIterator.h>
#include <llvm/IR/LegacyPassManager.h>
#include <llvm/IR/Module.h>
#include <llvm/Transforms/Scalar/Scalarizer.h>

namespace ir86 {

using namespace llvm;

namespace {

bool ComputesOnVectors(Function& f) {
    for (auto& in : instructions(f)) {
        if (in.getType()->isVectorTy()) return true;
        for (const auto& op : in.operands())
            if (op->getType()->isVectorTy()) return true;
    }
    return false;
}

}  // namespace

void ScalarizeVectors(Function& f) {
    if (f.isDeclaration() || !ComputesOnVectors(f)) return;
    legacy::FunctionPassManager passes(f.getParent());
    passes.add(createScalarizerPass());
    passes.doInitialization();
    passes.run(f);
    passes.doFinalization();
}

}  // namespace ir86
