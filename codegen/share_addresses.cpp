// A GEP adds to its pointer the sum of its variable indices, each scaled by
// its element's size, and a constant. GEPs of the same pointer and the same
// scaled indices differ only in the constant: each is rewritten into one
// byte GEP of the sum (made at the first of them and reused where it
// dominates, as common subexpressions are) and a byte GEP of the constant
// after it, which the selector folds into the displacement of the loads and
// stores that use it; a constant added to an index is part of the constant.
// An index scaled by a size that is not a power of two
// becomes an explicit product too (a product by a constant, for the
// constant products' pass), since the address modes take no scale. A GEP
// whose one index is scaled by a power of two and which nothing shares is
// left alone: the selector scales its index in place in the one address
// that uses it.
#include "codegen/share_addresses.h"

#include <llvm/ADT/DepthFirstIterator.h>
#include <llvm/IR/Dominators.h>
#include <llvm/IR/GetElementPtrTypeIterator.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/InstIterator.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/Module.h>

#include <map>
#include <utility>
#include <vector>

namespace ir86 {

using namespace llvm;

namespace {

struct Term {
    Value* index;
    uint64_t scale;
    bool operator<(const Term& o) const {
        return std::pair(index, scale) < std::pair(o.index, o.scale);
    }
};
using Key = std::pair<Value*, std::vector<Term>>;

// What the GEP adds: its variable terms and its constant; false where an
// index is not a word (the selector refuses those, or they are vectors).
bool Terms(const DataLayout& dl, GetElementPtrInst& gep, std::vector<Term>& terms, int64_t& disp) {
    disp = 0;
    for (auto it = gep_type_begin(gep); it != gep_type_end(gep); ++it) {
        Value* idx = it.getOperand();
        if (StructType* st = it.getStructTypeOrNull()) {
            disp += int64_t(dl.getStructLayout(st)->getElementOffset(
                unsigned(cast<ConstantInt>(idx)->getZExtValue())));
            continue;
        }
        if (isa<ScalableVectorType>(it.getIndexedType()) || !idx->getType()->isIntegerTy(16))
            return false;
        uint64_t size = dl.getTypeAllocSize(it.getIndexedType()).getFixedSize();
        // (x + c) * size is x * size + c * size in the 16-bit arithmetic of
        // addresses, whatever the addition's flags: a[i + 1] and a[i + 2]
        // share i's scaled value
        while (auto* add = dyn_cast<BinaryOperator>(idx)) {
            auto* c = dyn_cast<ConstantInt>(add->getOperand(1));
            if (!c ||
                (add->getOpcode() != Instruction::Add && add->getOpcode() != Instruction::Sub))
                break;
            int64_t k = c->getSExtValue();
            disp += (add->getOpcode() == Instruction::Add ? k : -k) * int64_t(size);
            idx = add->getOperand(0);
        }
        if (auto* c = dyn_cast<ConstantInt>(idx)) {
            disp += c->getSExtValue() * int64_t(size);
        } else if (size != 0) {
            terms.push_back({idx, size});
        }
    }
    return true;
}

bool IsPowerOfTwo(uint64_t v) { return v != 0 && (v & (v - 1)) == 0; }

class Sharer {
  public:
    explicit Sharer(Function& f) : f_(f), dl_(f.getParent()->getDataLayout()), tree_(f) {}
    void Run();

  private:
    // The byte GEP of the key's sum that dominates `at`, made before it if
    // none does.
    Value* Sum(const Key& key, Instruction* at);
    Value* Scaled(const Term& t);

    Function& f_;
    const DataLayout& dl_;
    DominatorTree tree_;
    std::map<Key, std::vector<Instruction*>> sums_;
    std::map<std::pair<Value*, uint64_t>, Value*> scaled_;
};

// The index scaled, made once, where the index is made: an index that a
// loop does not change is not scaled again on each of its turns.
Value* Sharer::Scaled(const Term& t) {
    if (t.scale == 1) return t.index;
    Value*& scaled = scaled_[{t.index, t.scale}];
    if (scaled) return scaled;
    Instruction* at = &*f_.getEntryBlock().getFirstInsertionPt();
    if (auto* def = dyn_cast<Instruction>(t.index))
        at = isa<PHINode>(def) ? &*def->getParent()->getFirstInsertionPt() : def->getNextNode();
    IRBuilder<> b(at);
    scaled = IsPowerOfTwo(t.scale) ? b.CreateShl(t.index, Log2_64(t.scale))
                                   : b.CreateMul(t.index, b.getInt16(uint16_t(t.scale)));
    return scaled;
}

Value* Sharer::Sum(const Key& key, Instruction* at) {
    for (Instruction* sum : sums_[key])
        if (tree_.dominates(sum, at)) return sum;
    IRBuilder<> b(at);
    Value* offset = nullptr;
    for (const Term& t : key.second) {
        Value* scaled = Scaled(t);
        offset = offset ? b.CreateAdd(offset, scaled) : scaled;
    }
    Value* base = b.CreatePointerCast(
        key.first, b.getInt8PtrTy(key.first->getType()->getPointerAddressSpace()));
    auto* sum = cast<Instruction>(b.CreateGEP(b.getInt8Ty(), base, offset));
    sums_[key].push_back(sum);
    return sum;
}

void Sharer::Run() {
    struct Candidate {
        GetElementPtrInst* gep;
        Key key;
        int64_t disp;
    };
    std::vector<Candidate> candidates;
    std::map<Key, int> shared;
    for (BasicBlock* bb : depth_first(&f_.getEntryBlock()))
        for (Instruction& in : *bb) {
            auto* gep = dyn_cast<GetElementPtrInst>(&in);
            if (!gep || gep->getType()->isVectorTy()) continue;
            Candidate c{gep, {gep->getPointerOperand(), {}}, 0};
            if (!Terms(dl_, *gep, c.key.second, c.disp) || c.key.second.empty()) continue;
            ++shared[c.key];
            candidates.push_back(std::move(c));
        }
    std::vector<Instruction*> replaced;
    for (Candidate& c : candidates) {
        const auto& terms = c.key.second;
        bool alone = shared[c.key] == 1;
        // what the selector does as well on its own
        if (alone && terms.size() == 1 && terms[0].scale == 1 && c.disp == 0) continue;
        if (alone && terms.size() == 1 && IsPowerOfTwo(terms[0].scale) && terms[0].scale <= 8 &&
            c.gep->hasOneUse())
            continue;
        // a pointer that was itself rewritten is its replacement now
        c.key.first = c.gep->getPointerOperand();
        Value* sum = Sum(c.key, c.gep);
        IRBuilder<> b(c.gep);
        Value* address = sum;
        if (int16_t(c.disp) != 0)
            address = b.CreateGEP(b.getInt8Ty(), sum, b.getInt16(uint16_t(c.disp)));
        c.gep->replaceAllUsesWith(b.CreatePointerCast(address, c.gep->getType()));
        replaced.push_back(c.gep);
    }
    for (Instruction* in : replaced) in->eraseFromParent();
}

}  // namespace

void ShareAddresses(llvm::Function& f) { Sharer(f).Run(); }

}  // namespace ir86
