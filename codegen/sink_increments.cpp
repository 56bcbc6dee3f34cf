// The step of a value that a phi of the same block carries round a loop: a
// GEP of constant indices or an addition or subtraction of a constant. LLVM
// puts it where the source has it (the ++ before the load that reads the old
// pointer); it has no effects, so it goes to just before its first user in
// its block, or to the block's end when only later blocks (the phi) use it.
#include "codegen/sink_increments.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/Instructions.h>

#include <vector>

namespace ir86 {

using namespace llvm;

namespace {

// The phi that in steps, or null.
PHINode* SteppedPhi(Instruction& in) {
    Value* base = nullptr;
    if (auto* gep = dyn_cast<GetElementPtrInst>(&in)) {
        if (!gep->hasAllConstantIndices()) return nullptr;
        base = gep->getPointerOperand();
    } else if (in.getOpcode() == Instruction::Add || in.getOpcode() == Instruction::Sub) {
        if (!isa<ConstantInt>(in.getOperand(1))) return nullptr;
        base = in.getOperand(0);
    } else {
        return nullptr;
    }
    auto* phi = dyn_cast<PHINode>(base);
    return phi && phi->getParent() == in.getParent() ? phi : nullptr;
}

}  // namespace

void SinkIncrements(llvm::Function& f) {
    for (BasicBlock& bb : f) {
        std::vector<Instruction*> steps;
        for (Instruction& in : bb)
            if (SteppedPhi(in)) steps.push_back(&in);
        // the last first, so that a step that uses another lands after it
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            Instruction* step = *it;
            Instruction* to = bb.getTerminator();
            for (Instruction* next = step->getNextNode(); next; next = next->getNextNode())
                if (is_contained(step->users(), next)) {
                    to = next;
                    break;
                }
            if (to != step->getNextNode()) step->moveBefore(to);
        }
    }
}

}  // namespace ir86
