// Odd integer widths, as LLVM's optimiser makes them (a compare of x & 0x7fff
// as an i15, three bytes of a long copied as an i24), widened to the next
// width the selector handles. A widened value holds the odd one in its low
// bits and anything above them, so that addition, subtraction,
// multiplication, left shifts and the bitwise operations need nothing more;
// whatever reads the high bits (compares, division, right shifts, extensions,
// shift counts, stores) first zero- or sign-extends it in place. Loads and
// stores move exactly the bytes of the odd width.
#include "codegen/widen_odd_integers.h"

#include <llvm/ADT/PostOrderIterator.h>
#include <llvm/Analysis/ValueTracking.h>
#include <llvm/IR/CFG.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/Module.h>
#include <llvm/Transforms/Utils/Local.h>

#include <map>
#include <string>
#include <vector>

#include "codegen/isel.h"

namespace ir86 {

using namespace llvm;

namespace {

bool IsOdd(const Type* t) {
    if (!t->isIntegerTy()) return false;
    unsigned w = t->getIntegerBitWidth();
    return w > 64 ? w % 64 != 0 : w > 1 && w < 64 && w != 8 && w != 16 && w != 32;
}

unsigned BitsOf(const Value* v) { return v->getType()->getIntegerBitWidth(); }

// beyond 64 bits, whole 64-bit pieces (wide_integers.cpp)
unsigned Widened(unsigned w) {
    return w <= 8 ? 8 : w <= 16 ? 16 : w <= 32 ? 32 : w <= 64 ? 64 : (w + 63) / 64 * 64;
}

class Widener {
  public:
    explicit Widener(llvm::Function& f) : f_(f), dl_(f.getParent()->getDataLayout()) {}
    void Run();

  private:
    [[noreturn]] void Refuse(const Value& v) {
        throw CannotTranslate(f_.getName().str() + ": cannot translate: " + Printed(v));
    }
    IntegerType* Wide(const Type* t) {
        return IntegerType::get(f_.getContext(), Widened(t->getIntegerBitWidth()));
    }
    bool Touches(const Instruction& in);
    Value* W(Value* v);
    Value* Zero(Value* v, IRBuilder<>& b);
    Value* Sign(Value* v, IRBuilder<>& b);
    Value* Visit(Instruction& in, IRBuilder<>& b);
    Value* Load(LoadInst& load, IRBuilder<>& b);
    void Store(StoreInst& store, IRBuilder<>& b);
    std::vector<std::pair<unsigned, IntegerType*>> Pieces(unsigned bytes);

    llvm::Function& f_;
    const DataLayout& dl_;
    const Instruction* current_ = nullptr;
    std::map<const Value*, Value*> wide_;  // each odd value's widened one
};

bool Widener::Touches(const Instruction& in) {
    if (IsOdd(in.getType())) return true;
    for (const Value* op : in.operands())
        if (IsOdd(op->getType())) return true;
    return false;
}

// The widened value, the bits above the odd width undefined.
Value* Widener::W(Value* v) {
    if (auto* c = dyn_cast<ConstantInt>(v))
        return ConstantInt::get(Wide(v->getType()), c->getValue().zext(Widened(BitsOf(v))));
    if (isa<PoisonValue>(v)) return PoisonValue::get(Wide(v->getType()));
    if (isa<UndefValue>(v)) return UndefValue::get(Wide(v->getType()));
    auto it = wide_.find(v);
    if (it != wide_.end()) return it->second;
    if (isa<Argument>(v)) Refuse(*v);
    Refuse(*current_);
}

// Zero-extended in place (no AND where the bits above are known to be clear).
Value* Widener::Zero(Value* v, IRBuilder<>& b) {
    unsigned n = v->getType()->getIntegerBitWidth();
    if (auto* c = dyn_cast<ConstantInt>(v))
        return ConstantInt::get(Wide(v->getType()), c->getValue().zext(Widened(n)));
    Value* w = W(v);
    unsigned m = Widened(n);
    if (MaskedValueIsZero(w, APInt::getHighBitsSet(m, m - n), dl_)) return w;
    return b.CreateAnd(w, ConstantInt::get(w->getType(), APInt::getLowBitsSet(m, n)));
}

// Sign-extended in place: (x ^ s) - s of the zero-extended x, s its sign bit.
Value* Widener::Sign(Value* v, IRBuilder<>& b) {
    unsigned n = v->getType()->getIntegerBitWidth();
    if (auto* c = dyn_cast<ConstantInt>(v))
        return ConstantInt::get(Wide(v->getType()), c->getValue().sext(Widened(n)));
    Value* z = Zero(v, b);
    Constant* s = ConstantInt::get(z->getType(), APInt::getOneBitSet(Widened(n), n - 1));
    return b.CreateSub(b.CreateXor(z, s), s);
}

// The accesses of an odd value: its bytes in pieces of 4, 2 and 1, each with
// its offset.
std::vector<std::pair<unsigned, IntegerType*>> Widener::Pieces(unsigned bytes) {
    std::vector<std::pair<unsigned, IntegerType*>> pieces;
    unsigned offset = 0;
    for (unsigned size : {4u, 2u, 1u}) {
        while (bytes - offset >= size) {
            pieces.push_back({offset, IntegerType::get(f_.getContext(), 8 * size)});
            offset += size;
        }
    }
    return pieces;
}

Value* Widener::Load(LoadInst& load, IRBuilder<>& b) {
    if (load.isAtomic()) Refuse(load);
    IntegerType* wide = Wide(load.getType());
    unsigned bytes = unsigned(dl_.getTypeStoreSize(load.getType()));
    Value* base = b.CreateBitCast(load.getPointerOperand(), b.getInt8PtrTy());
    Value* value = nullptr;
    for (auto [offset, type] : Pieces(bytes)) {
        Value* at = b.CreateBitCast(b.CreateConstGEP1_32(b.getInt8Ty(), base, offset),
                                    type->getPointerTo());
        LoadInst* piece =
            b.CreateAlignedLoad(type, at, offset ? Align(1) : load.getAlign(), load.isVolatile());
        Value* part = b.CreateZExt(piece, wide);
        if (offset) part = b.CreateShl(part, 8 * offset);
        value = value ? b.CreateOr(value, part) : part;
    }
    return value;
}

// The bits of the store size above the odd width are written as zeros, as
// LLVM's own targets write them.
void Widener::Store(StoreInst& store, IRBuilder<>& b) {
    if (store.isAtomic()) Refuse(store);
    Value* v = store.getValueOperand();
    unsigned bytes = unsigned(dl_.getTypeStoreSize(v->getType()));
    Value* value = 8 * bytes > BitsOf(v) ? Zero(v, b) : W(v);
    Value* base = b.CreateBitCast(store.getPointerOperand(), b.getInt8PtrTy());
    for (auto [offset, type] : Pieces(bytes)) {
        Value* at = b.CreateBitCast(b.CreateConstGEP1_32(b.getInt8Ty(), base, offset),
                                    type->getPointerTo());
        Value* part = b.CreateTrunc(offset ? b.CreateLShr(value, 8 * offset) : value, type);
        b.CreateAlignedStore(part, at, offset ? Align(1) : store.getAlign(), store.isVolatile());
    }
}

// The instruction's replacement: a widened value for an odd result, a value
// of the same type otherwise (null when nothing replaces it: a store, a switch).
Value* Widener::Visit(Instruction& in, IRBuilder<>& b) {
    unsigned opcode = in.getOpcode();
    Type* t = in.getType();
    Type* to = IsOdd(t) ? Wide(t) : t;
    if (auto* binary = dyn_cast<BinaryOperator>(&in)) {
        Value* x = in.getOperand(0);
        Value* y = in.getOperand(1);
        switch (opcode) {
            case Instruction::Shl:
                return b.CreateShl(W(x), Zero(y, b));
            case Instruction::LShr:
                return b.CreateLShr(Zero(x, b), Zero(y, b));
            case Instruction::AShr:
                return b.CreateAShr(Sign(x, b), Zero(y, b));
            case Instruction::UDiv:
            case Instruction::URem:
                return b.CreateBinOp(binary->getOpcode(), Zero(x, b), Zero(y, b));
            case Instruction::SDiv:
            case Instruction::SRem:
                return b.CreateBinOp(binary->getOpcode(), Sign(x, b), Sign(y, b));
            default:
                // no nuw/nsw: the bits above the odd width may wrap
                return b.CreateBinOp(binary->getOpcode(), W(x), W(y));
        }
    }
    switch (opcode) {
        case Instruction::ICmp: {
            auto& cmp = cast<ICmpInst>(in);
            bool isSigned = cmp.isSigned();
            auto ext = [&](Value* v) {
                return isSigned ? Sign(v, b) : Zero(v, b);
            };
            Value* x = ext(cmp.getOperand(0));
            return b.CreateICmp(cmp.getPredicate(), x, ext(cmp.getOperand(1)));
        }
        case Instruction::Select:
            if (IsOdd(in.getOperand(0)->getType())) Refuse(in);
            return b.CreateSelect(in.getOperand(0), W(in.getOperand(1)), W(in.getOperand(2)));
        case Instruction::Freeze:
            return b.CreateFreeze(W(in.getOperand(0)));
        case Instruction::Trunc: {
            Value* x = in.getOperand(0);
            Value* v = IsOdd(x->getType()) ? W(x) : x;
            return v->getType() == to ? v : b.CreateTrunc(v, to);
        }
        case Instruction::ZExt:
        case Instruction::SExt: {
            Value* x = in.getOperand(0);
            bool isSigned = opcode == Instruction::SExt;
            if (IsOdd(x->getType())) x = isSigned ? Sign(x, b) : Zero(x, b);
            if (x->getType() == to) return x;
            return isSigned ? b.CreateSExt(x, to) : b.CreateZExt(x, to);
        }
        case Instruction::SIToFP:
            return b.CreateSIToFP(Sign(in.getOperand(0), b), t);
        case Instruction::UIToFP:
            return b.CreateUIToFP(Zero(in.getOperand(0), b), t);
        case Instruction::FPToSI:
            // a value outside the odd width is poison, so the wider result's
            // bits above it may be anything
            return b.CreateFPToSI(in.getOperand(0), to);
        case Instruction::FPToUI:
            return b.CreateFPToUI(in.getOperand(0), to);
        case Instruction::PtrToInt:
            return b.CreatePtrToInt(in.getOperand(0), to);
        case Instruction::IntToPtr:
            return b.CreateIntToPtr(Zero(in.getOperand(0), b), t);
        case Instruction::Load:
            return Load(cast<LoadInst>(in), b);
        case Instruction::Store:
            Store(cast<StoreInst>(in), b);
            return nullptr;
        case Instruction::Switch: {
            auto& sw = cast<SwitchInst>(in);
            auto* wide =
                b.CreateSwitch(Zero(sw.getCondition(), b), sw.getDefaultDest(), sw.getNumCases());
            for (const auto& c : sw.cases())
                wide->addCase(cast<ConstantInt>(W(c.getCaseValue())), c.getCaseSuccessor());
            return nullptr;
        }
        case Instruction::GetElementPtr: {
            // an index is sign-extended or truncated to the pointer's width
            auto& gep = cast<GetElementPtrInst>(in);
            std::vector<Value*> indices;
            for (Value* index : gep.indices()) {
                if (IsOdd(index->getType()))
                    index = b.CreateSExtOrTrunc(Sign(index, b), dl_.getIndexType(gep.getType()));
                indices.push_back(index);
            }
            return gep.isInBounds()
                       ? b.CreateInBoundsGEP(gep.getSourceElementType(), gep.getPointerOperand(),
                                             indices)
                       : b.CreateGEP(gep.getSourceElementType(), gep.getPointerOperand(), indices);
        }
        default:
            Refuse(in);
    }
}

void Widener::Run() {
    for (const auto& arg : f_.args())
        if (IsOdd(arg.getType())) Refuse(arg);
    bool any = false;
    for (auto& bb : f_)
        for (auto& in : bb) any = any || Touches(in);
    if (!any) return;
    removeUnreachableBlocks(f_);
    // the phis first, for the values that reach them along back edges
    std::vector<std::pair<PHINode*, PHINode*>> phis;
    for (auto& bb : f_) {
        for (auto& phi : bb.phis()) {
            if (!IsOdd(phi.getType())) continue;
            auto* wide = PHINode::Create(Wide(phi.getType()), phi.getNumIncomingValues(), "", &phi);
            wide_[&phi] = wide;
            phis.push_back({&phi, wide});
        }
    }
    std::vector<Instruction*> replaced;
    ReversePostOrderTraversal<llvm::Function*> order(&f_);
    for (BasicBlock* bb : order) {
        for (auto& in : *bb) {
            if (isa<PHINode>(in) || !Touches(in)) continue;
            current_ = &in;
            IRBuilder<> b(&in);
            Value* v = Visit(in, b);
            replaced.push_back(&in);
            if (!v) continue;
            if (IsOdd(in.getType()))
                wide_[&in] = v;
            else
                in.replaceAllUsesWith(v);
        }
    }
    for (auto [phi, wide] : phis) {
        current_ = phi;
        for (unsigned k = 0; k < phi->getNumIncomingValues(); ++k)
            wide->addIncoming(W(phi->getIncomingValue(k)), phi->getIncomingBlock(k));
        replaced.push_back(phi);
    }
    // every user of an odd value is itself replaced
    for (Instruction* in : replaced) in->dropAllReferences();
    for (Instruction* in : replaced) in->eraseFromParent();
}

}  // namespace

void WidenOddIntegers(llvm::Function& f) { Widener(f).Run(); }

}  // namespace ir86
