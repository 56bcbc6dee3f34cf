// The integer intrinsics as plain IR, for the widths and forms that the
// selector has no in-line code for: funnel shifts, saturating and overflow
// arithmetic, byte swaps and bit counts, min, max and abs. What the selector
// writes in line better (rotates and constant funnel shifts of a byte or a
// word, min and max of a byte or a word, abs up to 32 bits, the bit counts of
// a word) stays a call for it. Odd widths come out as plain operations of
// that width, for the widening after this to handle.
#include "codegen/expand_intrinsics.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/IntrinsicInst.h>
#include <llvm/IR/Intrinsics.h>

#include <vector>

#include "codegen/isel.h"

namespace ir86 {

using namespace llvm;

namespace {

unsigned BitsOf(const Value* v) { return v->getType()->getIntegerBitWidth(); }

bool IsWordOrByte(unsigned w) { return w == 8 || w == 16; }

class Expander {
  public:
    Expander(CallInst& call) : b_(&call), call_(call) {}

    // The replacement of the call's value, or null to keep the call.
    Value* Expand(Intrinsic::ID id);
    // An overflow intrinsic's pair: the wrapped result and whether it wrapped.
    Value* Overflow(Intrinsic::ID id, Value*& result);

  private:
    Constant* Int(Type* t, uint64_t v) { return ConstantInt::get(t, v); }
    Value* Arg(unsigned i) { return call_.getArgOperand(i); }
    Value* Funnel(bool left, Value* a, Value* b, Value* count);
    Value* Saturated(Value* a) {
        // the bound in the direction of a's sign: MAX for a >= 0, MIN below
        // (MAX of an i1 is 0, and its MIN is true)
        unsigned n = BitsOf(a);
        return b_.CreateXor(b_.CreateAShr(a, n - 1),
                            ConstantInt::get(a->getType(), APInt::getSignedMaxValue(n)));
    }
    Value* SignedOverflow(bool add, Value* a, Value* b, Value* result);
    Value* Word(Value* x, unsigned i);
    Value* Words16(Value* x, unsigned& words);
    Value* FromWords(const std::vector<Value*>& words, Type* t);
    Value* BitCount(Intrinsic::ID id, Value* x);

    IRBuilder<> b_;
    CallInst& call_;
};

// fshl: the high half of a:b shifted left; fshr: the low half of a:b shifted
// right. A variable count shifts b by one first, so no shift reaches the width.
Value* Expander::Funnel(bool left, Value* a, Value* b, Value* count) {
    unsigned n = BitsOf(a);
    Type* t = a->getType();
    if (n == 1) return left ? a : b;
    if (auto* k = dyn_cast<ConstantInt>(count)) {
        unsigned s = unsigned(k->getValue().urem(n));
        if (s == 0) return left ? a : b;
        unsigned l = left ? s : n - s;
        return b_.CreateOr(b_.CreateShl(a, l), b_.CreateLShr(b, n - l));
    }
    Value* k = isPowerOf2_32(n) ? b_.CreateAnd(count, n - 1) : b_.CreateURem(count, Int(t, n));
    Value* rest = b_.CreateSub(Int(t, n - 1), k);
    if (left) return b_.CreateOr(b_.CreateShl(a, k), b_.CreateLShr(b_.CreateLShr(b, 1), rest));
    return b_.CreateOr(b_.CreateShl(b_.CreateShl(a, 1), rest), b_.CreateLShr(b, k));
}

// Signed overflow: the result's sign differs from both operands' (a sum) or
// from a's where a and b differ in sign (a difference).
Value* Expander::SignedOverflow(bool add, Value* a, Value* b, Value* result) {
    Value* x = add ? b_.CreateAnd(b_.CreateXor(a, result), b_.CreateXor(b, result))
                   : b_.CreateAnd(b_.CreateXor(a, b), b_.CreateXor(a, result));
    return b_.CreateICmpSLT(x, Int(x->getType(), 0));
}

Value* Expander::Overflow(Intrinsic::ID id, Value*& result) {
    Value* a = Arg(0);
    Value* b = Arg(1);
    Type* t = a->getType();
    unsigned n = BitsOf(a);
    switch (id) {
        case Intrinsic::uadd_with_overflow:
            result = b_.CreateAdd(a, b);
            return b_.CreateICmpULT(result, a);
        case Intrinsic::usub_with_overflow:
            result = b_.CreateSub(a, b);
            return b_.CreateICmpULT(a, b);
        case Intrinsic::sadd_with_overflow:
            result = b_.CreateAdd(a, b);
            return SignedOverflow(true, a, b, result);
        case Intrinsic::ssub_with_overflow:
            result = b_.CreateSub(a, b);
            return SignedOverflow(false, a, b, result);
        default:
            break;
    }
    bool isSigned = id == Intrinsic::smul_with_overflow;
    if (2 * n <= 64) {
        // the full product in twice the width
        Type* wide = b_.getIntNTy(2 * n);
        Value* p = isSigned ? b_.CreateMul(b_.CreateSExt(a, wide), b_.CreateSExt(b, wide))
                            : b_.CreateMul(b_.CreateZExt(a, wide), b_.CreateZExt(b, wide));
        result = b_.CreateTrunc(p, t);
        if (isSigned) return b_.CreateICmpNE(p, b_.CreateSExt(result, wide));
        return b_.CreateICmpNE(b_.CreateLShr(p, n), Int(wide, 0));
    }
    // Wider: the wrapped product divided by a gives b back exactly when it did
    // not wrap. A divisor of 0 (and of -1, whose quotient can overflow) is
    // replaced by 1 and its case decided apart.
    result = b_.CreateMul(a, b);
    if (!isSigned) {
        Value* zero = b_.CreateICmpEQ(a, Int(t, 0));
        Value* divisor = b_.CreateSelect(zero, Int(t, 1), a);
        Value* differs = b_.CreateICmpNE(b_.CreateUDiv(result, divisor), b);
        return b_.CreateSelect(zero, b_.getFalse(), differs);
    }
    Value* minusOne = b_.CreateICmpEQ(a, Constant::getAllOnesValue(t));
    Value* special = b_.CreateOr(b_.CreateICmpEQ(a, Int(t, 0)), minusOne);
    Value* divisor = b_.CreateSelect(special, Int(t, 1), a);
    Value* differs = b_.CreateICmpNE(b_.CreateSDiv(result, divisor), b);
    Value* lowest = ConstantInt::get(t, APInt::getSignedMinValue(n));
    Value* negatesLowest = b_.CreateAnd(minusOne, b_.CreateICmpEQ(b, lowest));
    return b_.CreateSelect(special, negatesLowest, differs);
}

// Word i of x (bits 16i to 16i+15), zero beyond its width.
Value* Expander::Word(Value* x, unsigned i) {
    Value* s = i ? b_.CreateLShr(x, 16 * i) : x;
    return b_.CreateZExtOrTrunc(s, b_.getInt16Ty());
}

// x zero-extended to the next multiple of 16 bits; words says how many.
Value* Expander::Words16(Value* x, unsigned& words) {
    unsigned n = BitsOf(x);
    words = (n + 15) / 16;
    return b_.CreateZExt(x, b_.getIntNTy(16 * words));
}

// The words, lowest first, as one value of type t (as wide as them all).
Value* Expander::FromWords(const std::vector<Value*>& words, Type* t) {
    Value* r = nullptr;
    for (unsigned i = 0; i < words.size(); ++i) {
        Value* w = b_.CreateZExt(words[i], t);
        if (i) w = b_.CreateShl(w, 16 * i);
        r = r ? b_.CreateOr(r, w) : w;
    }
    return r;
}

// Counts and reversals of any width from those of words (which the selector
// calls a helper for): a count of each word, combined.
Value* Expander::BitCount(Intrinsic::ID id, Value* x) {
    Type* t = x->getType();
    Type* i16 = b_.getInt16Ty();
    unsigned n = BitsOf(x);
    unsigned k = 0;
    auto ofWord = [&](Intrinsic::ID wordId, Value* w) -> Value* {
        if (wordId == Intrinsic::ctlz || wordId == Intrinsic::cttz)
            return b_.CreateIntrinsic(wordId, {i16}, {w, b_.getFalse()});
        return b_.CreateIntrinsic(wordId, {i16}, {w});
    };
    if (id == Intrinsic::bswap) {
        // each word's bytes exchanged, the words in reverse order
        std::vector<Value*> words;
        for (unsigned i = n / 16; i-- > 0;) {
            Value* w = Word(x, i);
            words.push_back(b_.CreateIntrinsic(Intrinsic::fshl, {i16}, {w, w, Int(i16, 8)}));
        }
        return FromWords(words, t);
    }
    Value* wide = Words16(x, k);
    Type* wideType = wide->getType();
    unsigned pad = 16 * k - n;
    Value* count = nullptr;
    switch (id) {
        case Intrinsic::ctpop:
            for (unsigned i = 0; i < k; ++i) {
                Value* c = ofWord(id, Word(wide, i));
                count = count ? b_.CreateAdd(count, c) : c;
            }
            break;
        case Intrinsic::ctlz:
            // the highest word that is not zero decides; the padding counts
            // as leading zeros of the wide value, not of x
            count = b_.CreateAdd(ofWord(id, Word(wide, 0)), Int(i16, 16 * (k - 1)));
            for (unsigned j = 1; j < k; ++j) {
                Value* w = Word(wide, j);
                Value* c = b_.CreateAdd(ofWord(id, w), Int(i16, 16 * (k - 1 - j)));
                count = b_.CreateSelect(b_.CreateICmpNE(w, Int(i16, 0)), c, count);
            }
            if (pad) count = b_.CreateSub(count, Int(i16, pad));
            break;
        case Intrinsic::cttz:
            // a bit just above x stops the count of a zero x at its width
            if (pad) wide = b_.CreateOr(wide, ConstantInt::get(wideType, APInt(16 * k, 1).shl(n)));
            count = b_.CreateAdd(ofWord(id, Word(wide, k - 1)), Int(i16, 16 * (k - 1)));
            for (unsigned j = k - 1; j-- > 0;) {
                Value* w = Word(wide, j);
                Value* c = b_.CreateAdd(ofWord(id, w), Int(i16, 16 * j));
                count = b_.CreateSelect(b_.CreateICmpNE(w, Int(i16, 0)), c, count);
            }
            break;
        default: {  // bitreverse: each word reversed, the words in reverse order
            std::vector<Value*> words;
            for (unsigned i = k; i-- > 0;) words.push_back(ofWord(id, Word(wide, i)));
            Value* r = FromWords(words, wideType);
            if (pad) r = b_.CreateLShr(r, pad);
            return b_.CreateTrunc(r, t);
        }
    }
    return b_.CreateZExtOrTrunc(count, t);
}

Value* Expander::Expand(Intrinsic::ID id) {
    if (!call_.getType()->isIntOrIntVectorTy() && !call_.getType()->isStructTy()) return nullptr;
    if (call_.getType()->isVectorTy()) return nullptr;
    Type* t = call_.getArgOperand(0)->getType();
    if (!t->isIntegerTy()) return nullptr;
    unsigned n = t->getIntegerBitWidth();
    Value* a = Arg(0);
    switch (id) {
        case Intrinsic::fshl:
        case Intrinsic::fshr: {
            bool kept = IsWordOrByte(n) && (a == Arg(1) || isa<ConstantInt>(Arg(2)));
            return kept ? nullptr : Funnel(id == Intrinsic::fshl, a, Arg(1), Arg(2));
        }
        case Intrinsic::smax:
        case Intrinsic::smin:
        case Intrinsic::umax:
        case Intrinsic::umin: {
            if (IsWordOrByte(n)) return nullptr;
            auto* minMax = cast<MinMaxIntrinsic>(&call_);
            return b_.CreateSelect(b_.CreateICmp(minMax->getPredicate(), a, Arg(1)), a, Arg(1));
        }
        case Intrinsic::abs:
            if (IsWordOrByte(n) || n == 32) return nullptr;
            return b_.CreateSelect(b_.CreateICmpSLT(a, Int(t, 0)), b_.CreateNeg(a), a);
        case Intrinsic::uadd_sat: {
            Value* s = b_.CreateAdd(a, Arg(1));
            return b_.CreateSelect(b_.CreateICmpULT(s, a), Constant::getAllOnesValue(t), s);
        }
        case Intrinsic::usub_sat:
            return b_.CreateSelect(b_.CreateICmpULT(a, Arg(1)), Int(t, 0), b_.CreateSub(a, Arg(1)));
        case Intrinsic::sadd_sat:
        case Intrinsic::ssub_sat: {
            bool add = id == Intrinsic::sadd_sat;
            Value* s = add ? b_.CreateAdd(a, Arg(1)) : b_.CreateSub(a, Arg(1));
            return b_.CreateSelect(SignedOverflow(add, a, Arg(1), s), Saturated(a), s);
        }
        case Intrinsic::ushl_sat:
        case Intrinsic::sshl_sat: {
            // the shift is exact when shifting back gives a again
            bool isSigned = id == Intrinsic::sshl_sat;
            Value* s = b_.CreateShl(a, Arg(1));
            Value* back = isSigned ? b_.CreateAShr(s, Arg(1)) : b_.CreateLShr(s, Arg(1));
            Value* bound = isSigned ? Saturated(a) : Constant::getAllOnesValue(t);
            return b_.CreateSelect(b_.CreateICmpEQ(back, a), s, bound);
        }
        case Intrinsic::bswap:
        case Intrinsic::ctpop:
        case Intrinsic::ctlz:
        case Intrinsic::cttz:
        case Intrinsic::bitreverse:
            if (n == 16 && id != Intrinsic::bswap) return nullptr;
            return BitCount(id, a);
        default:
            return nullptr;
    }
}

bool IsOverflow(Intrinsic::ID id) {
    switch (id) {
        case Intrinsic::uadd_with_overflow:
        case Intrinsic::usub_with_overflow:
        case Intrinsic::sadd_with_overflow:
        case Intrinsic::ssub_with_overflow:
        case Intrinsic::umul_with_overflow:
        case Intrinsic::smul_with_overflow:
            return true;
        default:
            return false;
    }
}

// Intrinsics that only inform the optimiser: gone, their value (where they
// have one) the operand they pass on.
enum class Hint { None, Drop, PassFirst, False, NullPointer };

Hint HintOf(Intrinsic::ID id) {
    switch (id) {
        case Intrinsic::assume:
        case Intrinsic::sideeffect:
        case Intrinsic::experimental_noalias_scope_decl:
        case Intrinsic::donothing:
        case Intrinsic::var_annotation:
        case Intrinsic::codeview_annotation:
        case Intrinsic::pseudoprobe:
        case Intrinsic::invariant_end:
            return Hint::Drop;
        case Intrinsic::expect:
        case Intrinsic::expect_with_probability:
        case Intrinsic::annotation:
        case Intrinsic::ptr_annotation:
        case Intrinsic::launder_invariant_group:
        case Intrinsic::strip_invariant_group:
            return Hint::PassFirst;
        case Intrinsic::is_constant:
            return Hint::False;
        case Intrinsic::invariant_start:
            return Hint::NullPointer;
        default:
            return Hint::None;
    }
}

}  // namespace

void ExpandIntrinsics(llvm::Function& f) {
    std::vector<CallInst*> calls;
    for (auto& bb : f)
        for (auto& in : bb)
            if (auto* call = dyn_cast<CallInst>(&in))
                if (call->getCalledFunction() && call->getCalledFunction()->isIntrinsic())
                    calls.push_back(call);
    // last first, so that invariant.end goes before the invariant.start it takes
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        CallInst* call = *it;
        Intrinsic::ID id = call->getIntrinsicID();
        switch (HintOf(id)) {
            case Hint::None:
                break;
            case Hint::Drop:
                if (!call->getType()->isVoidTy())
                    call->replaceAllUsesWith(UndefValue::get(call->getType()));
                call->eraseFromParent();
                continue;
            case Hint::PassFirst:
                call->replaceAllUsesWith(call->getArgOperand(0));
                call->eraseFromParent();
                continue;
            case Hint::False:
                call->replaceAllUsesWith(ConstantInt::getFalse(call->getContext()));
                call->eraseFromParent();
                continue;
            case Hint::NullPointer:
                call->replaceAllUsesWith(Constant::getNullValue(call->getType()));
                call->eraseFromParent();
                continue;
        }
        Expander expander(*call);
        if (IsOverflow(id)) {
            if (!call->getArgOperand(0)->getType()->isIntegerTy()) continue;
            Value* result = nullptr;
            Value* overflow = expander.Overflow(id, result);
            std::vector<ExtractValueInst*> parts;
            bool whole = false;  // the pair itself is used, as a value
            for (auto* user : call->users()) {
                if (auto* part = dyn_cast<ExtractValueInst>(user))
                    parts.push_back(part);
                else
                    whole = true;
            }
            for (auto* part : parts) {
                part->replaceAllUsesWith(part->getIndices()[0] == 0 ? result : overflow);
                part->eraseFromParent();
            }
            if (whole) {
                IRBuilder<> b(call);
                Value* pair = b.CreateInsertValue(UndefValue::get(call->getType()), result, 0);
                call->replaceAllUsesWith(b.CreateInsertValue(pair, overflow, 1));
            }
            call->eraseFromParent();
            continue;
        }
        if (Value* v = expander.Expand(id)) {
            call->replaceAllUsesWith(v);
            call->eraseFromParent();
        }
    }
}

}  // namespace ir86
