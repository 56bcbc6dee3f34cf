// Integer arithmetic, shifts and casts, over one to four words: carry
// chains, the sign word, multiplication and division in the 8086's own
// instructions where they serve and by the runtime's helpers otherwise.
#include "codegen/isel_internal.h"

#include <llvm/IR/Constants.h>

namespace ir86 {

using namespace llvm;

void Selector::LowerBitwiseOrAdd(const Instruction& in) {
    CheckInt(in);
    unsigned w = Width(in.getType());
    auto a = Get(in.getOperand(0));
    auto b = Get(in.getOperand(1));
    const auto& d = VRegs(&in);
    unsigned opc = in.getOpcode();
    if (w == 1 && (opc == Instruction::Add || opc == Instruction::Sub)) opc = Instruction::Xor;
    bool commutative = opc != Instruction::Sub;
    if (commutative && a[0].IsConst() && !b[0].IsConst()) std::swap(a, b);
    Op first, rest;
    switch (opc) {
        case Instruction::Add:
            first = Op::Add;
            rest = Op::Adc;
            break;
        case Instruction::Sub:
            first = Op::Sub;
            rest = Op::Sbb;
            break;
        case Instruction::And:
            first = rest = Op::And;
            break;
        case Instruction::Or:
            first = rest = Op::Or;
            break;
        default:
            first = rest = Op::Xor;
            break;
    }
    // Adding or subtracting a zero low word leaves no carry: the chain
    // starts at the first word that does something.
    bool chained = false;
    for (size_t i = 0; i < d.size(); ++i) {
        Operand di = Operand::V(d[i]);
        Mov(di, a[i]);
        Op op = chained ? rest : first;
        if (b[i].kind == Operand::Immediate && (op == Op::Add || op == Op::Sub) && b[i].imm == 0)
            continue;
        chained = true;
        if (b[i].kind == Operand::Immediate && (op == Op::Add || op == Op::Sub) &&
            (b[i].imm == 1 || b[i].imm == -1) && d.size() == 1) {
            bool inc = (op == Op::Add) == (b[i].imm == 1);
            Emit(inc ? Op::Inc : Op::Dec, {di});
            continue;
        }
        if (b[i].kind == Operand::Immediate && (op == Op::Or || op == Op::Xor) && b[i].imm == 0)
            continue;
        if (b[i].kind == Operand::Immediate && op == Op::And && b[i].imm == -1) continue;
        Emit(op, {di, b[i]});
    }
}

// AX = a * b (low 16 bits), DX clobbered
void Selector::LowerMul(const Instruction& in) {
    CheckInt(in);
    unsigned w = Width(in.getType());
    if (w == 1) {
        auto a = Get(in.getOperand(0));
        auto b = Get(in.getOperand(1));
        Mov(Operand::V(VRegs(&in)[0]), a[0]);
        Emit(Op::And, {Operand::V(VRegs(&in)[0]), b[0]});
        return;
    }
    if (w <= 16) {
        Operand a = Get1(in.getOperand(0)), b = Get1(in.getOperand(1));
        if (a.IsConst()) std::swap(a, b);
        Mov(Operand::P(Reg::AX), a);
        Emit(Op::Mul, {InReg(b)});
        Mov(Operand::V(VRegs(&in)[0]), Operand::P(Reg::AX));
        return;
    }
    if (w == 32) {
        // 16 x 16 -> 32 by MUL when both factors are zero-extended words, by
        // IMUL when both are sign-extended ones
        auto* c = dyn_cast<ConstantInt>(in.getOperand(1));
        for (bool isSigned : {false, true}) {
            auto narrow = [&](const Value* v) -> const Value* {
                auto* ext = dyn_cast<CastInst>(v);
                if (ext && ext->getOpcode() == (isSigned ? Instruction::SExt : Instruction::ZExt) &&
                    Width(ext->getOperand(0)->getType()) == 16)
                    return ext->getOperand(0);
                return nullptr;
            };
            const Value* x = narrow(in.getOperand(0));
            const Value* y = narrow(in.getOperand(1));
            bool fits = c && (isSigned ? c->getValue().isSignedIntN(16) : c->getValue().isIntN(16));
            if (!x || !(y || fits)) continue;
            Mov(Operand::P(Reg::AX), Get1(x));
            Emit(isSigned ? Op::IMul : Op::Mul,
                 {InReg(y ? Get1(y) : Operand::I(Word(c->getZExtValue())))});
            Mov(Operand::V(VRegs(&in)[0]), Operand::P(Reg::AX));
            Mov(Operand::V(VRegs(&in)[1]), Operand::P(Reg::DX));
            return;
        }
    }
    LowerByHelper(w == 32 ? Helper::MulSi3 : Helper::MulDi3, in);
}

void Selector::LowerDivision(const Instruction& in) {
    CheckInt(in);
    unsigned w = Width(in.getType());
    unsigned opc = in.getOpcode();
    bool isSigned = opc == Instruction::SDiv || opc == Instruction::SRem;
    bool rem = opc == Instruction::URem || opc == Instruction::SRem;
    if (w == 8 || w == 16) {
        Operand a = Widen(Get1(in.getOperand(0)), w, isSigned);
        Operand b = Widen(Get1(in.getOperand(1)), w, isSigned);
        Mov(Operand::P(Reg::AX), a);
        b = InReg(b);
        WidenAxIntoDx(isSigned);
        Instr divide;
        divide.op = isSigned ? Op::IDiv : Op::Div;
        divide.ops = {b};
        const auto* constant = dyn_cast<ConstantInt>(in.getOperand(1));
        divide.divisorNotOne = constant && !constant->isOne();
        Emit(std::move(divide));
        Mov(Operand::V(VRegs(&in)[0]), Operand::P(rem ? Reg::DX : Reg::AX));
        return;
    }
    if (w != 32 && w != 64) RefuseCurrent();
    static const Helper helpers32[] = {Helper::UDivSi3, Helper::DivSi3, Helper::UModSi3,
                                       Helper::ModSi3};
    static const Helper helpers64[] = {Helper::UDivDi3, Helper::DivDi3, Helper::UModDi3,
                                       Helper::ModDi3};
    int k = (rem ? 2 : 0) + (isSigned ? 1 : 0);
    LowerByHelper(w == 32 ? helpers32[k] : helpers64[k], in);
}

// an i8 (or i1) operand as a full word
Operand Selector::Widen(Operand o, unsigned w, bool isSigned) {
    if (w == 16) return o;
    if (o.kind == Operand::Immediate) {
        return Operand::I(isSigned || w == 1 ? int32_t(int8_t(o.imm)) : int32_t(uint8_t(o.imm)));
    }
    if (w == 1) return o;
    if (isSigned) {
        Mov(Operand::P(Reg::AX), o);
        Emit(Op::Cbw, {});
        Operand t = NewV();
        Mov(t, Operand::P(Reg::AX));
        return t;
    }
    Operand t = NewV();
    Mov(t, o);
    Emit(Op::And, {t, Operand::I(0xFF)});
    return t;
}

// DX := the high word of AX widened: its sign word (0 or -1, by CWD) or 0.
void Selector::WidenAxIntoDx(bool isSigned) {
    if (isSigned)
        Emit(Op::Cwd, {});
    else
        Mov(Operand::P(Reg::DX), Operand::I(0));
}

// The sign word of o: o is left in AX, its sign word in DX.
void Selector::SignWordInDx(Operand o) {
    Mov(Operand::P(Reg::AX), o);
    WidenAxIntoDx(true);
}

// The sign word of o in a register of its own.
Operand Selector::SignWord(Operand o) {
    SignWordInDx(o);
    Operand sign = NewV();
    Mov(sign, Operand::P(Reg::DX));
    return sign;
}

void Selector::Repeat(Op op, std::vector<Operand> words, int count) {
    // words lowest first; shifts through the carry for wide values. A
    // constant count of the width or more (poison) moves every word out,
    // which leaves none to shift.
    if (count <= 0 || words.empty()) return;
    bool wide = words.size() > 1;
    if (count <= (wide ? 1 : 2)) {
        for (int k = 0; k < count; ++k) ShiftOnce(op, words);
        return;
    }
    if (!wide) {
        Mov(Operand::P(Reg::CX), Operand::I(count), true);
        Emit(op, {words[0], Operand::P(Reg::CX)});
        return;
    }
    Mov(Operand::P(Reg::CX), Operand::I(count));
    ShiftLoop(op, words, true);
}

void Selector::ShiftOnce(Op op, const std::vector<Operand>& words) {
    if (op == Op::Shl) {
        for (size_t i = 0; i < words.size(); ++i)
            Emit(i == 0 ? Op::Shl : Op::Rcl, {words[i], Operand::I(1)});
    } else {
        for (size_t i = words.size(); i-- > 0;)
            Emit(i + 1 == words.size() ? op : Op::Rcr, {words[i], Operand::I(1)});
    }
}

void Selector::ShiftLoop(Op op, const std::vector<Operand>& words, bool countNonZero) {
    Instr in;
    in.op = Op::ShiftLoop;
    in.countNonZero = countNonZero;
    in.shiftOp = op;
    in.ops = words;
    Emit(std::move(in));
}

void Selector::LowerShift(const Instruction& in) {
    CheckInt(in);
    unsigned w = Width(in.getType());
    unsigned opc = in.getOpcode();
    Op op = opc == Instruction::Shl ? Op::Shl : opc == Instruction::LShr ? Op::Shr : Op::Sar;
    auto a = Get(in.getOperand(0));
    const auto& d = VRegs(&in);
    auto* c = dyn_cast<ConstantInt>(in.getOperand(1));
    if (w == 1) {  // a shift by 1 or more is poison
        Mov(Operand::V(d[0]), a[0]);
        return;
    }
    if (w <= 16) {
        Operand src = a[0];
        if (w == 8 && op != Op::Shl) src = Widen(src, 8, op == Op::Sar);
        Operand dst = Operand::V(d[0]);
        Mov(dst, src);
        if (c) {
            Repeat(op, {dst}, int(c->getZExtValue()));
        } else {
            Mov(Operand::P(Reg::CX), Get1(in.getOperand(1)));
            Emit(op, {dst, Operand::P(Reg::CX)});
        }
        return;
    }
    std::vector<Operand> words;
    for (int r : d) words.push_back(Operand::V(r));
    if (c) {
        int count = int(c->getZExtValue());
        int n = int(d.size());
        int m = count / 16;
        int bits = count % 16;
        Operand sign;
        if (op == Op::Sar && m > 0) sign = SignWord(a[n - 1]);
        std::vector<Operand> live;
        for (int i = 0; i < n; ++i) {
            int from = op == Op::Shl ? i - m : i + m;
            if (from >= 0 && from < n) {
                Mov(words[i], a[from]);
                live.push_back(words[i]);
            } else {
                Mov(words[i], op == Op::Sar ? sign : Operand::I(0));
            }
        }
        Repeat(op, live, bits);
        return;
    }
    for (size_t i = 0; i < d.size(); ++i) Mov(words[i], a[i]);
    Mov(Operand::P(Reg::CX), Get1(in.getOperand(1)));
    ShiftLoop(op, words);
}

void Selector::LowerCopyCast(const Instruction& in) {
    auto a = Get(in.getOperand(0));
    const auto& d = VRegs(&in);
    for (size_t i = 0; i < d.size(); ++i)
        Mov(Operand::V(d[i]), i < a.size() ? a[i] : Operand::I(0));
}

void Selector::LowerCast(const Instruction& in) {
    CheckInt(in);
    unsigned from = Width(in.getOperand(0)->getType());
    unsigned to = Width(in.getType());
    auto a = Get(in.getOperand(0));
    const auto& d = VRegs(&in);
    if (in.getOpcode() == Instruction::Trunc) {
        Mov(Operand::V(d[0]), a[0]);
        for (size_t i = 1; i < d.size(); ++i) Mov(Operand::V(d[i]), a[i]);
        if (to == 1) Emit(Op::And, {Operand::V(d[0]), Operand::I(1)});
        return;
    }
    bool isSigned = in.getOpcode() == Instruction::SExt;
    // the low words
    size_t n = a.size();
    for (size_t i = 0; i + 1 < n; ++i) Mov(Operand::V(d[i]), a[i]);
    Operand top = a[n - 1];
    Operand low;
    if (from == 1 && isSigned) {
        low = NewV();
        Mov(low, top);
        Emit(Op::Neg, {low});
    } else if (from <= 8 && !(from == 1 && !isSigned)) {
        low = Widen(top, 8, isSigned);
    } else {
        low = top;
    }
    if (to <= 16) {
        Mov(Operand::V(d[0]), low);
        return;
    }
    if (!isSigned) {
        Mov(Operand::V(d[n - 1]), low);
        for (size_t i = n; i < d.size(); ++i) Mov(Operand::V(d[i]), Operand::I(0));
        return;
    }
    SignWordInDx(low);
    Mov(Operand::V(d[n - 1]), Operand::P(Reg::AX));
    for (size_t i = n; i < d.size(); ++i) Mov(Operand::V(d[i]), Operand::P(Reg::DX));
}

Operand Selector::Negated(Operand o) {
    Operand t = NewV();
    Mov(t, o);
    Emit(Op::Neg, {t});
    return t;
}

}  // namespace ir86
