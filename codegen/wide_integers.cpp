// The selector adds, compares and moves integers of any number of words,
// and shifts them by whole words by moving words; but its shift loop holds
// every word in a register, which the 8086's six cannot do beyond four, and
// the runtime multiplies at most 64 bits. So a wider shift becomes shifts of
// its two halves, joined, and a wider product the sum of the 64-bit products
// of its 32-bit pieces (the pieces whose product lies wholly above the
// width are left out). Halves that are still wider expand in turn.
#include "codegen/wide_integers.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/InstIterator.h>
#include <llvm/IR/Instructions.h>

namespace ir86 {

using namespace llvm;

namespace {

bool IsWide(const Type* t) { return t->isIntegerTy() && t->getIntegerBitWidth() > 64; }

bool Expands(const Instruction& in) {
    if (!IsWide(in.getType())) return false;
    switch (in.getOpcode()) {
        case Instruction::Mul:
            return true;
        case Instruction::Shl:
        case Instruction::LShr:
        case Instruction::AShr: {
            auto* c = dyn_cast<ConstantInt>(in.getOperand(1));
            return !c || c->getValue().urem(16) != 0;
        }
        default:
            return false;
    }
}

Value* Multiply(IRBuilder<>& b, Value* x, Value* y) {
    auto* t = cast<IntegerType>(x->getType());
    unsigned pieces = t->getBitWidth() / 32;
    auto piece = [&](Value* v, unsigned i) {
        return b.CreateZExt(b.CreateTrunc(b.CreateLShr(v, 32 * i), b.getInt32Ty()), b.getInt64Ty());
    };
    Value* sum = ConstantInt::get(t, 0);
    for (unsigned i = 0; i < pieces; ++i)
        for (unsigned j = 0; i + j < pieces; ++j) {
            Value* product = b.CreateMul(piece(x, i), piece(y, j));
            sum = b.CreateAdd(sum, b.CreateShl(b.CreateZExt(product, t), 32 * (i + j)));
        }
    return sum;
}

// x shifted by n (less than its width), through its halves.
Value* Shift(IRBuilder<>& b, Instruction::BinaryOps op, Value* x, Value* n) {
    auto* t = cast<IntegerType>(x->getType());
    unsigned h = t->getBitWidth() / 2;
    Type* half = b.getIntNTy(h);
    Value* lo = b.CreateTrunc(x, half);
    Value* hi = b.CreateTrunc(b.CreateLShr(x, h), half);
    auto* count = dyn_cast<ConstantInt>(n);
    // within a half: the count modulo the half's width
    Value* n0 = count ? static_cast<Value*>(ConstantInt::get(half, count->getZExtValue() % h))
                      : b.CreateAnd(b.CreateTrunc(n, half), h - 1);
    Value* rest = b.CreateSub(ConstantInt::get(half, h - 1), n0);  // h - 1 - n0: never h
    Value* newLo = nullptr;
    Value* newHi = nullptr;
    Value *smallLo, *smallHi, *bigLo, *bigHi;
    if (op == Instruction::Shl) {
        smallLo = b.CreateShl(lo, n0);
        smallHi = b.CreateOr(b.CreateShl(hi, n0), b.CreateLShr(b.CreateLShr(lo, 1), rest));
        bigLo = ConstantInt::get(half, 0);
        bigHi = b.CreateShl(lo, n0);
    } else {
        smallLo = b.CreateOr(b.CreateLShr(lo, n0), b.CreateShl(b.CreateShl(hi, 1), rest));
        smallHi = b.CreateBinOp(op, hi, n0);
        bigLo = b.CreateBinOp(op, hi, n0);
        bigHi = op == Instruction::AShr ? b.CreateAShr(hi, h - 1)
                                        : static_cast<Value*>(ConstantInt::get(half, 0));
    }
    if (count) {
        bool small = count->getZExtValue() < h;
        newLo = small ? smallLo : bigLo;
        newHi = small ? smallHi : bigHi;
    } else {
        Value* small = b.CreateICmpULT(n, ConstantInt::get(t, h));
        newLo = b.CreateSelect(small, smallLo, bigLo);
        newHi = b.CreateSelect(small, smallHi, bigHi);
    }
    return b.CreateOr(b.CreateZExt(newLo, t), b.CreateShl(b.CreateZExt(newHi, t), h));
}

}  // namespace

void ExpandWideIntegers(Function& f) {
    // the halves of a still wider value expand in their turn
    for (bool again = true; again;) {
        again = false;
        for (auto& in : instructions(f)) {
            if (!Expands(in)) continue;
            IRBuilder<> b(&in);
            Value* v = in.getOpcode() == Instruction::Mul
                           ? Multiply(b, in.getOperand(0), in.getOperand(1))
                           : Shift(b, Instruction::BinaryOps(in.getOpcode()), in.getOperand(0),
                                   in.getOperand(1));
            in.replaceAllUsesWith(v);
            in.eraseFromParent();
            again = true;
            break;
        }
    }
}

}  // namespace ir86
