// Narrowing by demanded and known bits. A product's low n bits depend only on
// its factors' low n bits, so a product that nothing reads above bit n is
// one of n bits, zero-extended (the bits above are not read). A compare of
// two values that fit n bits compares their low n bits: as unsigned when
// both are zero-extended (neither is negative, so the signed order is the
// unsigned one), with its own predicate when both are sign-extended; a
// 64-bit division or remainder of operands that fit 32 bits is a 32-bit one;
// a memory intrinsic's length that fits a word is a word.
#include "codegen/narrow_integers.h"

#include <llvm/Analysis/AssumptionCache.h>
#include <llvm/Analysis/DemandedBits.h>
#include <llvm/Analysis/ValueTracking.h>
#include <llvm/IR/Dominators.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/InstIterator.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/IntrinsicInst.h>
#include <llvm/IR/Module.h>
#include <llvm/Support/KnownBits.h>
#include <llvm/Transforms/Utils/Local.h>

#include <vector>

namespace ir86 {

using namespace llvm;

namespace {

unsigned BitsOf(const Value* v) { return v->getType()->getIntegerBitWidth(); }

// The narrower widths the selector does better, narrowest first.
std::vector<unsigned> NarrowerThan(unsigned w) {
    if (w == 64) return {16, 32};
    if (w == 32) return {16};
    return {};
}

class Narrower {
  public:
    explicit Narrower(Function& f) : f_(f), dl_(f.getParent()->getDataLayout()) {}
    void Run();

  private:
    // v's low n bits, without a truncation of an extension of them.
    Value* Low(IRBuilder<>& b, Value* v, unsigned n) {
        if (auto* ext = dyn_cast<CastInst>(v);
            ext && (isa<ZExtInst>(ext) || isa<SExtInst>(ext)) && BitsOf(ext->getOperand(0)) == n)
            return ext->getOperand(0);
        return b.CreateTrunc(v, b.getIntNTy(n));
    }
    bool FitsUnsigned(const Value* v, unsigned n) {
        return computeKnownBits(v, dl_).countMinLeadingZeros() >= BitsOf(v) - n;
    }
    bool FitsSigned(const Value* v, unsigned n) {
        return ComputeNumSignBits(v, dl_) > BitsOf(v) - n;
    }
    Value* NarrowProduct(BinaryOperator& mul, const APInt& demanded);
    Value* NarrowCompare(ICmpInst& cmp);
    Value* NarrowDivision(BinaryOperator& div);
    bool NarrowLength(MemIntrinsic& call);

    Function& f_;
    const DataLayout& dl_;
};

Value* Narrower::NarrowProduct(BinaryOperator& mul, const APInt& demanded) {
    for (unsigned n : NarrowerThan(BitsOf(&mul))) {
        if (demanded.getActiveBits() > n) continue;
        IRBuilder<> b(&mul);
        Value* p = b.CreateMul(Low(b, mul.getOperand(0), n), Low(b, mul.getOperand(1), n));
        return b.CreateZExt(p, mul.getType());
    }
    return nullptr;
}

Value* Narrower::NarrowCompare(ICmpInst& cmp) {
    Value* x = cmp.getOperand(0);
    Value* y = cmp.getOperand(1);
    if (!x->getType()->isIntegerTy()) return nullptr;
    for (unsigned n : NarrowerThan(BitsOf(x))) {
        CmpInst::Predicate predicate = cmp.getPredicate();
        if (FitsUnsigned(x, n) && FitsUnsigned(y, n)) {
            // neither is negative: the signed order is the unsigned one
            predicate = cmp.getUnsignedPredicate();
        } else if (!(FitsSigned(x, n) && FitsSigned(y, n))) {
            continue;
        }
        IRBuilder<> b(&cmp);
        return b.CreateICmp(predicate, Low(b, x, n), Low(b, y, n));
    }
    return nullptr;
}

Value* Narrower::NarrowDivision(BinaryOperator& div) {
    if (BitsOf(&div) != 64) return nullptr;
    Value* x = div.getOperand(0);
    Value* y = div.getOperand(1);
    bool isSigned = div.getOpcode() == Instruction::SDiv || div.getOpcode() == Instruction::SRem;
    // a signed quotient of 32-bit values can be 2^31, which needs 33 bits
    if (isSigned || !FitsUnsigned(x, 32) || !FitsUnsigned(y, 32)) return nullptr;
    IRBuilder<> b(&div);
    Value* q = b.CreateBinOp(div.getOpcode(), Low(b, x, 32), Low(b, y, 32));
    return b.CreateZExt(q, div.getType());
}

// A memory intrinsic's length in a word, as the selector takes it, when it
// fits one (a clearing loop over a 64-bit counter makes an i64 length).
bool Narrower::NarrowLength(MemIntrinsic& call) {
    Value* length = call.getLength();
    if (BitsOf(length) <= 16 || !FitsUnsigned(length, 16)) return false;
    IRBuilder<> b(&call);
    Value* n = Low(b, length, 16);
    if (auto* set = dyn_cast<MemSetInst>(&call)) {
        b.CreateMemSet(set->getDest(), set->getValue(), n, set->getDestAlign(), set->isVolatile());
    } else {
        auto* transfer = cast<MemTransferInst>(&call);
        if (isa<MemMoveInst>(transfer))
            b.CreateMemMove(transfer->getDest(), transfer->getDestAlign(), transfer->getSource(),
                            transfer->getSourceAlign(), n, transfer->isVolatile());
        else
            b.CreateMemCpy(transfer->getDest(), transfer->getDestAlign(), transfer->getSource(),
                           transfer->getSourceAlign(), n, transfer->isVolatile());
    }
    return true;
}

void Narrower::Run() {
    AssumptionCache cache(f_);
    DominatorTree tree(f_);
    DemandedBits demanded(f_, cache, tree);
    // the demanded bits are read before anything changes
    std::vector<std::pair<Instruction*, APInt>> products;
    std::vector<Instruction*> others;
    std::vector<MemIntrinsic*> memory;
    for (Instruction& in : instructions(f_)) {
        if (auto* call = dyn_cast<MemIntrinsic>(&in)) memory.push_back(call);
        if (!in.getType()->isIntegerTy() || isa<ICmpInst>(in)) {
            if (isa<ICmpInst>(in)) others.push_back(&in);
            continue;
        }
        switch (in.getOpcode()) {
            case Instruction::Mul:
                products.push_back({&in, demanded.getDemandedBits(&in)});
                break;
            case Instruction::UDiv:
            case Instruction::URem:
            case Instruction::SDiv:
            case Instruction::SRem:
                others.push_back(&in);
                break;
            default:
                break;
        }
    }
    std::vector<Instruction*> replaced;
    auto replace = [&](Instruction* in, Value* v) {
        if (!v) return;
        // the users' flags held for the old high bits, not the new ones
        for (User* u : in->users())
            if (auto* user = dyn_cast<Instruction>(u)) user->dropPoisonGeneratingFlags();
        in->replaceAllUsesWith(v);
        replaced.push_back(in);
    };
    for (auto& [in, bits] : products) replace(in, NarrowProduct(*cast<BinaryOperator>(in), bits));
    for (Instruction* in : others) {
        if (auto* cmp = dyn_cast<ICmpInst>(in))
            replace(in, NarrowCompare(*cmp));
        else
            replace(in, NarrowDivision(*cast<BinaryOperator>(in)));
    }
    for (MemIntrinsic* call : memory)
        if (NarrowLength(*call)) call->eraseFromParent();
    for (Instruction* in : replaced) RecursivelyDeleteTriviallyDeadInstructions(in);
}

}  // namespace

void NarrowIntegers(llvm::Function& f) { Narrower(f).Run(); }

}  // namespace ir86
