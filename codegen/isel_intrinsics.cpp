// The intrinsics written in line: lifetime markers, the memory intrinsics
// as string instructions, funnel shifts, abs, min and max, and the bit counts
// of a word (by a helper each). Other widths and forms are plain IR by now
// (expand_intrinsics.cpp).
#include "codegen/isel_internal.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/IntrinsicInst.h>

namespace ir86 {

using namespace llvm;

void Selector::LowerLifetime(const CallInst& call) {
    const Value* p = call.getArgOperand(1)->stripPointerCasts();
    auto* a = dyn_cast<AllocaInst>(p);
    if (!a || !allocas_.count(a)) return;  // a marker on nothing we place
    Instr in;
    in.op =
        call.getIntrinsicID() == Intrinsic::lifetime_start ? Op::LifetimeStart : Op::LifetimeEnd;
    in.ops = {Operand::I(allocas_[a])};
    Emit(std::move(in));
}

// The string instructions do the memory intrinsics in line (ES = DS and
// the direction flag clear by the convention); whole words when the
// length is a constant even number. A length of any width counts by its
// low word: no object of the small model is larger than its segment.
void Selector::LowerMemory(const CallInst& call) {
    Intrinsic::ID id = call.getIntrinsicID();
    auto* constant = dyn_cast<ConstantInt>(call.getArgOperand(2));
    if (constant && constant->getValue().getActiveBits() > 16) RefuseCurrent();
    Operand dst = Get1(call.getArgOperand(0));
    Operand src = Get1(call.getArgOperand(1));
    Operand len = Get1(call.getArgOperand(2));
    bool words = constant && constant->getZExtValue() % 2 == 0 && id != Intrinsic::memmove;
    if (constant && constant->getZExtValue() == 0) return;
    if (words) len = Operand::I(Word(constant->getZExtValue() / 2));
    if (id == Intrinsic::memset) {
        if (words && src.kind == Operand::Immediate) {
            uint8_t b = uint8_t(src.imm);
            src = Operand::I(Word(b | (b << 8)));
        } else if (words) {
            words = false;
            len = Get1(call.getArgOperand(2));
        }
        Mov(Operand::P(Reg::AX), src);
        Mov(Operand::P(Reg::DI), dst);
        Mov(Operand::P(Reg::CX), len);
        Emit(words ? Op::RepStosw : Op::RepStosb, {});
        return;
    }
    Mov(Operand::P(Reg::SI), src);
    Mov(Operand::P(Reg::DI), dst);
    Mov(Operand::P(Reg::CX), len);
    Emit(id == Intrinsic::memmove ? Op::MemMove : words ? Op::RepMovsw : Op::RepMovsb, {});
}

void Selector::LowerFunnel(const CallInst& call) {
    bool left = call.getIntrinsicID() == Intrinsic::fshl;
    unsigned w = Width(call.getType());
    if (w != 8 && w != 16) RefuseCurrent();
    if (call.getArgOperand(0) != call.getArgOperand(1)) {
        // (a << n) | (b >> (w - n)) for fshl; fshr shifts right by n
        auto* c = dyn_cast<ConstantInt>(call.getArgOperand(2));
        if (!c) RefuseCurrent();
        unsigned n = unsigned(c->getZExtValue() % w);
        if (!left) n = (w - n) % w;
        Operand d = Operand::V(VRegs(&call)[0]);
        if (n == 0) {
            Mov(d, Get1(call.getArgOperand(left ? 0 : 1)));
            return;
        }
        Mov(d, Get1(call.getArgOperand(0)));
        Repeat(Op::Shl, {d}, int(n));
        Operand low = Widen(Get1(call.getArgOperand(1)), w, false);
        Operand t = NewV();
        Mov(t, low);
        Repeat(Op::Shr, {t}, int(w - n));
        Emit(Op::Or, {d, t});
        return;
    }
    Operand d = Operand::V(VRegs(&call)[0]);
    Mov(d, Get1(call.getArgOperand(0)));
    Op op = left ? Op::Rol : Op::Ror;
    bool byte = w == 8;
    if (auto* c = dyn_cast<ConstantInt>(call.getArgOperand(2))) {
        unsigned n = unsigned(c->getZExtValue() % w);
        if (n == 0) return;
        if (n > w / 2) {
            n = w - n;
            op = left ? Op::Ror : Op::Rol;
        }
        if (n <= 2) {
            for (unsigned k = 0; k < n; ++k) Emit(op, {d, Operand::I(1)}, byte);
            return;
        }
        Mov(Operand::P(Reg::CX), Operand::I(int32_t(n)), true);
    } else {
        Mov(Operand::P(Reg::CX), Get1(call.getArgOperand(2)));
        if (w == 16)
            Emit(Op::And, {Operand::P(Reg::CX), Operand::I(15)});
        else
            Emit(Op::And, {Operand::P(Reg::CX), Operand::I(7)});
    }
    Emit(op, {d, Operand::P(Reg::CX)}, byte);
}

// the sign word s (0 or -1) from CWD: (x ^ s) - s
void Selector::LowerAbs(const CallInst& call) {
    unsigned w = Width(call.getType());
    if (w > 32) RefuseCurrent();
    auto a = Get(call.getArgOperand(0));
    const auto& d = VRegs(&call);
    Operand top = w == 8 ? Widen(a[0], 8, true) : a.back();
    Operand sign = SignWord(top);
    for (size_t i = 0; i < d.size(); ++i) {
        Operand di = Operand::V(d[i]);
        Mov(di, (w == 8) ? top : a[i]);
        Emit(Op::Xor, {di, sign});
    }
    for (size_t i = 0; i < d.size(); ++i)
        Emit(i == 0 ? Op::Sub : Op::Sbb, {Operand::V(d[i]), sign});
}

void Selector::LowerMinMax(const CallInst& call) {
    unsigned w = Width(call.getType());
    if (w > 16) RefuseCurrent();
    Operand a = Get1(call.getArgOperand(0)), b = Get1(call.getArgOperand(1));
    Operand d = Operand::V(VRegs(&call)[0]);
    // b is the result when b > a for the maximum (a < b), b < a for the minimum
    auto* minMax = cast<MinMaxIntrinsic>(&call);
    Cond keepB = FactsOf(CmpInst::getSwappedPredicate(minMax->getPredicate()))->cond;
    Operand x = InReg(a);
    Emit(Op::Cmp, {x, b}, w <= 8);
    Mov(d, x);
    Instr in;
    in.op = Op::CMovCc;
    in.cond = keepB;
    in.ops = {d, b};
    Emit(std::move(in));
}

// A word's population count, leading or trailing zeros (16 for a zero word) or
// its bits reversed, by the runtime's routine.
void Selector::LowerWordBits(const CallInst& call) {
    if (Width(call.getType()) != 16) RefuseCurrent();
    Intrinsic::ID id = call.getIntrinsicID();
    Helper helper = id == Intrinsic::ctpop  ? Helper::PopCountHi2
                    : id == Intrinsic::ctlz ? Helper::ClzHi2
                    : id == Intrinsic::cttz ? Helper::CtzHi2
                                            : Helper::BitReverseHi2;
    CallHelper(helper, HelperArguments({call.getArgOperand(0)}));
    TakeResult(&call);
}

}  // namespace ir86
