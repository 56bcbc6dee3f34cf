// Phis of one block are congruent when, edge by edge, their incoming values
// are equal or computed the same way from congruent phis. The check is
// optimistic, as in value numbering: every phi of a type starts in one class
// with the others of its block, and a class splits while its members'
// incoming values number differently, until nothing splits. A class that
// stays whole holds one value, whatever the loop does, because each member's
// update is the same function of the same values. The optimiser leaves such
// pairs when two sums of the source became one (`s += i` in both arms of a
// select), and the selector would carry each round the loop on its own.
#include "codegen/congruent_phis.h"

#include <llvm/ADT/DepthFirstIterator.h>
#include <llvm/IR/Dominators.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/InstrTypes.h>
#include <llvm/IR/Instructions.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace ir86 {

using namespace llvm;

namespace {

// Operations whose value is their opcode, flags and operands alone, and
// that may be shared in place of one another.
bool Numbered(const Instruction& in) {
    if (in.mayHaveSideEffects() || in.mayReadOrWriteMemory()) return false;
    return isa<BinaryOperator>(in) || isa<UnaryOperator>(in) || isa<CastInst>(in) ||
           isa<CmpInst>(in) || isa<SelectInst>(in) || isa<GetElementPtrInst>(in);
}

class Numbering {
  public:
    Numbering(const BasicBlock& block, const std::unordered_map<const PHINode*, unsigned>& classes)
        : block_(block), classes_(classes) {}

    unsigned Of(const Value* v) {
        auto it = numbers_.find(v);
        if (it != numbers_.end()) return it->second;
        std::vector<uintptr_t> key;
        auto* in = dyn_cast<Instruction>(v);
        auto* phi = dyn_cast<PHINode>(v);
        if (phi && phi->getParent() == &block_) {
            key = {1, classes_.at(phi)};
        } else if (in && Numbered(*in)) {
            // a value of unreachable code may read itself: it stands for
            // itself while its operands are numbered
            numbers_[v] = Intern({0, uintptr_t(v)});
            key = {2, in->getOpcode(), uintptr_t(in->getType()), in->getRawSubclassOptionalData()};
            if (auto* cmp = dyn_cast<CmpInst>(in)) key.push_back(cmp->getPredicate());
            if (auto* gep = dyn_cast<GetElementPtrInst>(in))
                key.push_back(uintptr_t(gep->getSourceElementType()));
            for (const Value* op : in->operands()) key.push_back(Of(op));
        } else {
            key = {0, uintptr_t(v)};
        }
        unsigned n = Intern(key);
        numbers_[v] = n;
        return n;
    }

    // The computations numbered, each with its number.
    std::vector<std::pair<Instruction*, unsigned>> Computations() const {
        std::vector<std::pair<Instruction*, unsigned>> out;
        for (const auto& [v, n] : numbers_) {
            auto* in = dyn_cast<Instruction>(v);
            if (in && !isa<PHINode>(in) && Numbered(*in))
                out.push_back({const_cast<Instruction*>(in), n});
        }
        return out;
    }

  private:
    unsigned Intern(const std::vector<uintptr_t>& key) {
        return table_.emplace(key, unsigned(table_.size())).first->second;
    }

    const BasicBlock& block_;
    const std::unordered_map<const PHINode*, unsigned>& classes_;
    std::map<std::vector<uintptr_t>, unsigned> table_;
    std::unordered_map<const Value*, unsigned> numbers_;
};

// Makes each class of congruent phis of the block one phi, and each
// computation that then repeats a dominating one that one. Returns whether
// anything changed.
bool MergeIn(BasicBlock& bb, DominatorTree& dominators) {
    std::vector<PHINode*> phis;
    for (PHINode& phi : bb.phis()) phis.push_back(&phi);
    if (phis.size() < 2) return false;
    std::vector<const BasicBlock*> preds;
    for (const BasicBlock* p : predecessors(&bb))
        if (!is_contained(preds, p)) preds.push_back(p);

    std::unordered_map<const PHINode*, unsigned> classes;
    {
        std::map<const Type*, unsigned> byType;
        for (PHINode* phi : phis)
            classes[phi] = byType.emplace(phi->getType(), unsigned(byType.size())).first->second;
    }
    size_t count = 0;
    std::vector<std::pair<Instruction*, unsigned>> computations;
    for (;;) {
        Numbering numbering(bb, classes);
        std::map<std::vector<unsigned>, unsigned> signatures;
        std::unordered_map<const PHINode*, unsigned> next;
        for (PHINode* phi : phis) {
            std::vector<unsigned> signature = {classes[phi]};
            for (const BasicBlock* p : preds)
                signature.push_back(numbering.Of(phi->getIncomingValueForBlock(p)));
            next[phi] = signatures.emplace(signature, unsigned(signatures.size())).first->second;
        }
        classes = std::move(next);
        if (signatures.size() == count) {
            computations = numbering.Computations();
            break;
        }
        count = signatures.size();
    }
    if (count == phis.size()) return false;

    std::map<unsigned, PHINode*> kept;
    for (PHINode* phi : phis) {
        auto [it, first] = kept.emplace(classes[phi], phi);
        if (first) continue;
        phi->replaceAllUsesWith(it->second);
        phi->eraseFromParent();
    }
    // the updates of the phis that went now repeat the kept one's; a walk
    // down the dominator tree meets a computation's dominating equals first
    std::unordered_map<Instruction*, unsigned> numbers(computations.begin(), computations.end());
    std::map<unsigned, std::vector<Instruction*>> leaders;
    std::vector<Instruction*> repeated;
    for (auto* node : depth_first(dominators.getRootNode()))
        for (Instruction& in : *node->getBlock()) {
            auto it = numbers.find(&in);
            if (it == numbers.end()) continue;
            Instruction* same = nullptr;
            for (Instruction* leader : leaders[it->second])
                if (dominators.dominates(leader, &in)) same = leader;
            if (same) {
                in.replaceAllUsesWith(same);
                repeated.push_back(&in);
            } else {
                leaders[it->second].push_back(&in);
            }
        }
    std::vector<Instruction*> rest;
    for (auto& [in, n] : computations)
        if (!is_contained(repeated, in)) rest.push_back(in);
    for (Instruction* in : repeated) in->eraseFromParent();
    // and what only the phis that went read
    for (bool erased = true; erased;) {
        erased = false;
        for (Instruction*& in : rest)
            if (in && in->use_empty()) {
                in->eraseFromParent();
                in = nullptr;
                erased = true;
            }
    }
    return true;
}

}  // namespace

void MergeCongruentPhis(llvm::Function& f) {
    if (f.isDeclaration()) return;
    DominatorTree dominators(f);
    for (BasicBlock& bb : f) MergeIn(bb, dominators);
}

}  // namespace ir86
