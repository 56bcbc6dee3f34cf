// The optimiser tests the counter before its step (`i == n`, then `i + 1`
// for the next round), so the old value and the new one are live together
// at the compare and the selector copies the one to step the other. Tested
// after the step against the bound stepped once before the loop, the old
// value dies at the step. Only equality is rewritten (an order would change
// where the values wrap), and only where nothing reads the old value after
// the step in the round.
#include "codegen/stepped_exit_tests.h"

#include <llvm/Analysis/LoopInfo.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/Dominators.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/Instructions.h>

#include <set>
#include <vector>

namespace ir86 {

using namespace llvm;

namespace {

// The blocks of the loop that a round runs after leaving from, before it is
// back at the header.
std::set<const BasicBlock*> RestOfRound(const Loop& loop, const BasicBlock* from) {
    std::set<const BasicBlock*> seen;
    std::vector<const BasicBlock*> work = {from};
    while (!work.empty()) {
        const BasicBlock* bb = work.back();
        work.pop_back();
        for (const BasicBlock* next : successors(bb))
            if (next != loop.getHeader() && loop.contains(next) && seen.insert(next).second)
                work.push_back(next);
    }
    return seen;
}

// Whether the phi's value is read by nothing but the step and the test
// once the step has been made.
bool DiesAtStep(const Loop& loop, PHINode& phi, Instruction& step, Instruction& test) {
    std::set<const BasicBlock*> rest = RestOfRound(loop, step.getParent());
    for (const User* u : phi.users()) {
        auto* in = cast<Instruction>(u);
        if (in == &step || in == &test) continue;
        if (!loop.contains(in) || isa<PHINode>(in) || rest.count(in->getParent())) return false;
        if (in->getParent() == step.getParent() && step.comesBefore(in)) return false;
    }
    return true;
}

// The bound plus the step, from before the loop: a constant, an addition
// the program already makes where it dominates the loop, or a new one at the
// end of the block that leads into the loop (the header's immediate
// dominator).
Value* SteppedBound(Value* bound, ConstantInt* by, BasicBlock& before, DominatorTree& dt) {
    if (auto* c = dyn_cast<ConstantInt>(bound))
        return ConstantInt::get(c->getType(), c->getValue() + by->getValue());
    Instruction* end = before.getTerminator();
    for (User* u : bound->users()) {
        auto* add = dyn_cast<BinaryOperator>(u);
        if (add && add->getOpcode() == Instruction::Add && add->getOperand(0) == bound &&
            add->getOperand(1) == by && dt.dominates(add, end))
            return add;
    }
    return BinaryOperator::CreateAdd(bound, by, "", end);
}

void RewriteIn(const Loop& loop, DominatorTree& dt) {
    DomTreeNode* idom = dt.getNode(loop.getHeader())->getIDom();
    if (!idom) return;
    BasicBlock& before = *idom->getBlock();
    for (PHINode& phi : loop.getHeader()->phis()) {
        if (!phi.getType()->isIntegerTy()) continue;
        BinaryOperator* step = nullptr;
        for (User* u : phi.users())
            if (auto* add = dyn_cast<BinaryOperator>(u);
                add && add->getOpcode() == Instruction::Add && add->getOperand(0) == &phi &&
                isa<ConstantInt>(add->getOperand(1)) && loop.contains(add))
                step = add;
        if (!step) continue;
        for (User* u : phi.users()) {
            auto* test = dyn_cast<ICmpInst>(u);
            if (!test || !test->isEquality() || !loop.contains(test) || !dt.dominates(step, test))
                continue;
            unsigned k = test->getOperand(0) == &phi ? 0 : 1;
            Value* bound = test->getOperand(1 - k);
            if (bound == &phi || !loop.isLoopInvariant(bound)) continue;
            // a test against zero is a TEST, cheaper than the CMP with a
            // number that would take its place
            if (auto* c = dyn_cast<ConstantInt>(bound); c && c->isZero()) continue;
            if (!DiesAtStep(loop, phi, *step, *test)) continue;
            test->setOperand(
                1 - k, SteppedBound(bound, cast<ConstantInt>(step->getOperand(1)), before, dt));
            test->setOperand(k, step);
            break;
        }
    }
}

}  // namespace

void TestSteppedValues(llvm::Function& f) {
    if (f.isDeclaration()) return;
    DominatorTree dt(f);
    LoopInfo loops(dt);
    for (Loop* loop : loops.getLoopsInPreorder()) RewriteIn(*loop, dt);
}

}  // namespace ir86
