// A select computes both its arms and then keeps one: the selector makes it
// a copy of one arm and a conditional move of the other, after the compare,
// so the compare's operands and both arms are live at once and each
// two-address step of an arm starts with a copy of a value still needed.
// Where an arm is computed in the select's block for the select alone (its
// "cone": instructions without effects on memory whose every user is the
// select or the cone), the select becomes a branch: the compare goes last in
// the block, each side computes its own cone (an instruction both arms read
// is computed on each side) and a phi joins them. A select whose arms are
// both computed elsewhere stays one (the conditional move is then the
// cheaper form), as does one of i1, which is a logical operation.
#include "codegen/sink_select_arms.h"

#include <llvm/IR/Function.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/IntrinsicInst.h>
#include <llvm/IR/ValueMap.h>
#include <llvm/Transforms/Utils/BasicBlockUtils.h>
#include <llvm/Transforms/Utils/Cloning.h>

#include <set>
#include <vector>

namespace ir86 {

using namespace llvm;

namespace {

// More than this many instructions on one side are worth computing in the
// block's flow rather than duplicating.
constexpr size_t kMaxCone = 4;

bool Sinkable(const Instruction* in, const BasicBlock* bb) {
    return in->getParent() == bb && !isa<PHINode>(in) && !isa<CallBase>(in) &&
           !in->mayReadOrWriteMemory() && !in->mayHaveSideEffects() && !in->isTerminator();
}

// The instructions of the select's block that are there for the select
// alone: without effects, and every user the select or one of them.
std::set<Instruction*> ForSelectAlone(SelectInst* select) {
    BasicBlock* bb = select->getParent();
    std::set<Instruction*> alone, candidates;
    for (Value* arm : {select->getTrueValue(), select->getFalseValue()})
        if (auto* a = dyn_cast<Instruction>(arm); a && Sinkable(a, bb)) candidates.insert(a);
    // a candidate rejected now may join once its other users have
    bool grew = true;
    while (grew) {
        grew = false;
        for (Instruction* c : std::vector<Instruction*>(candidates.begin(), candidates.end())) {
            if (alone.count(c) || c == select->getCondition()) continue;
            bool own = true;
            for (User* u : c->users())
                if (u != select && !alone.count(cast<Instruction>(u))) own = false;
            if (!own) continue;
            alone.insert(c);
            grew = true;
            for (Value* op : c->operands())
                if (auto* oi = dyn_cast<Instruction>(op); oi && Sinkable(oi, bb))
                    candidates.insert(oi);
        }
    }
    return alone;
}

// What one arm needs of them, in block order: false when too many.
bool Cone(const std::set<Instruction*>& alone, Value* arm, std::vector<Instruction*>& cone) {
    std::set<Instruction*> need;
    std::vector<Value*> work{arm};
    while (!work.empty()) {
        auto* in = dyn_cast<Instruction>(work.back());
        work.pop_back();
        if (!in || !alone.count(in) || !need.insert(in).second) continue;
        for (Value* op : in->operands()) work.push_back(op);
    }
    if (need.size() > kMaxCone) return false;
    cone.clear();
    if (need.empty()) return true;
    for (Instruction& i : *(*need.begin())->getParent())
        if (need.count(&i)) cone.push_back(&i);
    return true;
}

// Clones the cone in front of `before`; returns what stands for `arm` there.
Value* CloneCone(const std::vector<Instruction*>& cone, Value* arm, Instruction* before) {
    ValueToValueMapTy map;
    for (Instruction* c : cone) {
        Instruction* copy = c->clone();
        copy->setName(c->getName());
        copy->insertBefore(before);
        RemapInstruction(copy, map, RF_IgnoreMissingLocals | RF_NoModuleLevelChanges);
        map[c] = copy;
    }
    auto it = map.find(arm);
    return it == map.end() ? arm : static_cast<Value*>(it->second);
}

bool Sink(SelectInst* select) {
    Type* t = select->getType();
    // bytes stay selects: their arms' registers are AX..DX alone, and a
    // byte arm on each side of a branch can leave the allocator no register
    // for a reload
    if (t->isIntegerTy() && t->getIntegerBitWidth() < 16) return false;
    if (t->isVectorTy() || t->isStructTy() || t->isArrayTy()) return false;
    Value* cond = select->getCondition();
    if (cond->getType()->isVectorTy()) return false;
    std::set<Instruction*> alone = ForSelectAlone(select);
    std::vector<Instruction*> onTrue, onFalse;
    if (!Cone(alone, select->getTrueValue(), onTrue) ||
        !Cone(alone, select->getFalseValue(), onFalse))
        return false;
    if (onTrue.empty() && onFalse.empty()) return false;
    // the compare last, so that it sets the flags for the branch
    if (auto* c = dyn_cast<CmpInst>(cond);
        c && c->getParent() == select->getParent() && c->hasOneUse())
        c->moveBefore(select);
    BasicBlock* head = select->getParent();
    Instruction* thenTerm = nullptr;
    Instruction* elseTerm = nullptr;
    SplitBlockAndInsertIfThenElse(cond, select, &thenTerm, &elseTerm);
    Value* a = CloneCone(onTrue, select->getTrueValue(), thenTerm);
    Value* b = CloneCone(onFalse, select->getFalseValue(), elseTerm);
    PHINode* phi = PHINode::Create(t, 2, select->getName(), select);
    phi->addIncoming(a, thenTerm->getParent());
    phi->addIncoming(b, elseTerm->getParent());
    select->replaceAllUsesWith(phi);
    select->eraseFromParent();
    // the originals, users before their operands
    std::vector<Instruction*> dead;
    for (Instruction& i : *head)
        if (alone.count(&i)) dead.push_back(&i);
    for (auto it = dead.rbegin(); it != dead.rend(); ++it) (*it)->eraseFromParent();
    return true;
}

}  // namespace

void SinkSelectArms(llvm::Function& f) {
    std::vector<SelectInst*> selects;
    for (BasicBlock& bb : f)
        for (Instruction& in : bb)
            if (auto* s = dyn_cast<SelectInst>(&in)) selects.push_back(s);
    for (SelectInst* s : selects) Sink(s);
}

}  // namespace ir86
