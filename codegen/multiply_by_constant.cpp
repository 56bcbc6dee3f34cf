// Products by constants as shifts and additions. The constant is written in
// binary or in its non-adjacent form (digits -1, 0 and 1, no two adjacent
// non-zero ones, the fewest additions and subtractions), or -k so, negated,
// whichever costs least, and the product by Horner's rule
// from the top digit: shift, then add or subtract the factor, for each
// non-zero digit. A digit at the width's own bit adds a multiple of 2^n and
// is dropped, so -1 is a negation and 0xFFFD (-3) has two digits. The cost
// is counted in the selector's instructions: a word shifted by 1 or 2 bit by
// bit, by more through CL (two instructions); a 32-bit value shifted a bit
// at a time (SHL and RCL), since its shift by a count is a loop; an
// addition one instruction a word; a negation two. A product of more than
// 5 instructions a word (8 for 32 bits) keeps its MUL, which is some 4 and
// 8 instructions.
#include "codegen/multiply_by_constant.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/InstIterator.h>
#include <llvm/IR/Instructions.h>

#include <vector>

namespace ir86 {

using namespace llvm;

namespace {

// k's binary digits, or its non-adjacent form, lowest digit first, without
// the digits at or above its width.
std::vector<int> Digits(APInt k, bool nonAdjacent) {
    unsigned n = k.getBitWidth();
    std::vector<int> digits;
    if (!nonAdjacent) {
        for (unsigned i = 0; i < n; ++i) digits.push_back(k[i] ? 1 : 0);
        return digits;
    }
    APInt one(n + 1, 1);
    APInt x = k.zext(n + 1);
    while (!x.isZero() && digits.size() < n) {
        int d = 0;
        if (x[0]) {
            // 1 when x mod 4 is 1, -1 when it is 3
            d = x[1] ? -1 : 1;
            if (d == 1)
                x -= one;
            else
                x += one;
        }
        digits.push_back(d);
        x.lshrInPlace(1);
    }
    return digits;
}

struct Plan {
    std::vector<int> digits;
    bool negate = false;  // the product of -k, negated
    int cost = 0;
};

int ShiftCost(unsigned words, int bits) {
    if (bits == 0) return 0;
    if (words == 1) return bits <= 2 ? bits : 2;
    return 2 * bits;
}

Plan PlanFor(const APInt& k, bool nonAdjacent, bool negate, unsigned words) {
    Plan p;
    p.negate = negate;
    p.digits = Digits(negate ? -k : k, nonAdjacent);
    int top = int(p.digits.size()) - 1;
    while (top >= 0 && p.digits[top] == 0) --top;
    p.digits.resize(size_t(top + 1));
    if (top < 0) return p;
    int cost = (p.digits[top] < 0 ? 2 * int(words) : 0) + (negate ? 2 * int(words) : 0);
    int pending = 0;
    for (int i = top - 1; i >= 0; --i) {
        ++pending;
        if (p.digits[i] == 0) continue;
        cost += ShiftCost(words, pending) + int(words);
        pending = 0;
    }
    p.cost = cost + ShiftCost(words, pending);
    return p;
}

Value* Shifted(IRBuilder<>& b, Value* v, int bits, unsigned words) {
    if (bits == 0) return v;
    if (words == 1) return b.CreateShl(v, uint64_t(bits));
    for (int i = 0; i < bits; ++i) v = b.CreateShl(v, 1);
    return v;
}

Value* Emit(IRBuilder<>& b, Value* x, const Plan& p, unsigned words) {
    Constant* zero = ConstantInt::get(x->getType(), 0);
    int top = int(p.digits.size()) - 1;
    Value* r = p.digits[top] > 0 ? x : b.CreateSub(zero, x);
    int pending = 0;
    for (int i = top - 1; i >= 0; --i) {
        ++pending;
        if (p.digits[i] == 0) continue;
        r = Shifted(b, r, pending, words);
        r = p.digits[i] > 0 ? b.CreateAdd(r, x) : b.CreateSub(r, x);
        pending = 0;
    }
    r = Shifted(b, r, pending, words);
    return p.negate ? b.CreateSub(zero, r) : r;
}

}  // namespace

void MultiplyByConstants(llvm::Function& f) {
    std::vector<BinaryOperator*> products;
    for (Instruction& in : instructions(f))
        if (in.getOpcode() == Instruction::Mul && in.getType()->isIntegerTy() &&
            in.getType()->getIntegerBitWidth() <= 32 && in.getType()->getIntegerBitWidth() >= 8 &&
            (isa<ConstantInt>(in.getOperand(0)) || isa<ConstantInt>(in.getOperand(1))))
            products.push_back(cast<BinaryOperator>(&in));
    for (BinaryOperator* mul : products) {
        bool first = isa<ConstantInt>(mul->getOperand(0));
        Value* x = mul->getOperand(first ? 1 : 0);
        const APInt& k = cast<ConstantInt>(mul->getOperand(first ? 0 : 1))->getValue();
        unsigned words = mul->getType()->getIntegerBitWidth() == 32 ? 2 : 1;
        Plan plan = PlanFor(k, false, false, words);
        for (bool negate : {false, true}) {
            Plan other = PlanFor(k, true, negate, words);
            if (other.cost < plan.cost) plan = other;
        }
        if (plan.digits.empty() || plan.cost > (words == 1 ? 5 : 8)) continue;
        IRBuilder<> b(mul);
        mul->replaceAllUsesWith(Emit(b, x, plan, words));
        mul->eraseFromParent();
    }
}

}  // namespace ir86
