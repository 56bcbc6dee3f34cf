// Integer arithmetic, shifts and casts, over one to four words: carry
// chains, the sign word, multiplication and division in the 8086's own
// instructions where they serve and by the runtime's helpers otherwise.
#include "codegen/isel_internal.h"

#include <llvm/Analysis/ValueTracking.h>
#include <llvm/IR/Constants.h>
#include <llvm/Support/KnownBits.h>

namespace ir86 {

using namespace llvm;

void Selector::LowerBitwiseOrAdd(const Instruction& in) {
    CheckInt(in);
    unsigned w = Width(in.getType());
    auto a = Get(in.getOperand(0));
    auto b = Get(in.getOperand(1));
    const auto& d = VRegs(&in);
    if (w == 32) {
        // a high word known (a zero-extended word's 0) is an immediate: no
        // register holds it, and an OR, XOR or AND with it may go
        if (auto h = KnownHighWord(in.getOperand(0))) a[1] = Operand::I(*h);
        if (auto h = KnownHighWord(in.getOperand(1))) b[1] = Operand::I(*h);
    }
    unsigned opc = in.getOpcode();
    if (w == 1 && (opc == Instruction::Add || opc == Instruction::Sub)) opc = Instruction::Xor;
    bool commutative = opc != Instruction::Sub;
    if (opc == Instruction::Sub && d.size() == 1 && a[0].kind == Operand::Immediate &&
        a[0].imm == 0) {
        Mov(Operand::V(d[0]), b[0]);
        Emit(Op::Neg, {Operand::V(d[0])});
        return;
    }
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
        Op op = chained ? rest : first;
        // a known high word of the first operand is as good as the second's
        if (commutative && a[i].kind == Operand::Immediate && b[i].kind != Operand::Immediate)
            std::swap(a[i], b[i]);
        if (b[i].kind == Operand::Immediate && op == Op::And && b[i].imm == 0) {
            Mov(di, Operand::I(0));  // a word cleared whole
            continue;
        }
        Mov(di, a[i]);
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
    if (w == 32 && LowerMulInLine(in)) return;
    LowerByHelper(w == 32 ? Helper::MulSi3 : Helper::MulDi3, in);
}

// The high word of a 32-bit value when the bits known of it make it one
// word: 0 for a value below 65536, the constant's own for a constant.
std::optional<int32_t> Selector::KnownHighWord(const Value* v) {
    KnownBits known = computeKnownBits(v, dl_);
    if (known.isConstant()) return Word(known.getConstant().lshr(16).getZExtValue());
    if (known.countMinLeadingZeros() >= 16) return 0;
    return std::nullopt;
}

// A 32-bit product in the 8086's own MUL where one factor's high word is
// known: 16 x 16 -> 32 in one MUL (IMUL for two sign-extended words), and a
// word or a constant times any value as its partial products (the low
// word's full product, the high words' low ones), which is what the
// helper would do, without the call.
bool Selector::LowerMulInLine(const Instruction& in) {
    const Value* x = in.getOperand(0);
    const Value* y = in.getOperand(1);
    std::optional<int32_t> hx = KnownHighWord(x), hy = KnownHighWord(y);
    const auto& d = VRegs(&in);
    Operand lo = Operand::V(d[0]), hi = Operand::V(d[1]);
    bool bothWords = hx == 0 && hy == 0;
    bool bothSigned =
        !bothWords && ComputeNumSignBits(x, dl_) > 16 && ComputeNumSignBits(y, dl_) > 16;
    if (bothWords || bothSigned) {
        Operand a = Get(x)[0], b = Get(y)[0];
        if (a.IsConst()) std::swap(a, b);
        Mov(Operand::P(Reg::AX), a);
        Emit(bothWords ? Op::Mul : Op::IMul, {InReg(b)});
        Mov(lo, Operand::P(Reg::AX));
        Mov(hi, Operand::P(Reg::DX));
        return true;
    }
    // y: the factor of the known high word, preferably 0
    if (!hy || (hx == 0 && hy != 0)) {
        std::swap(x, y);
        std::swap(hx, hy);
    }
    if (!hy) return false;
    auto a = Get(x);
    Operand factor = InReg(Get(y)[0]);
    Mov(Operand::P(Reg::AX), a[0]);
    Emit(Op::Mul, {factor});
    Mov(lo, Operand::P(Reg::AX));
    Mov(hi, Operand::P(Reg::DX));
    if (hx != 0) {
        Mov(Operand::P(Reg::AX), a[1]);
        Emit(Op::Mul, {factor});
        Emit(Op::Add, {hi, Operand::P(Reg::AX)});
    }
    if (*hy == -1) {
        // a * 0xFFFF's low word: -a
        Emit(Op::Sub, {hi, a[0]});
    } else if (*hy != 0) {
        Mov(Operand::P(Reg::AX), Operand::I(*hy));
        Emit(Op::Mul, {InReg(a[0])});
        Emit(Op::Add, {hi, Operand::P(Reg::AX)});
    }
    return true;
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
    if (w == 32 && LowerDivisionByWord(in)) return;
    static const Helper helpers32[] = {Helper::UDivSi3, Helper::DivSi3, Helper::UModSi3,
                                       Helper::ModSi3};
    static const Helper helpers64[] = {Helper::UDivDi3, Helper::DivDi3, Helper::UModDi3,
                                       Helper::ModDi3};
    int k = (rem ? 2 : 0) + (isSigned ? 1 : 0);
    LowerByHelper(w == 32 ? helpers32[k] : helpers64[k], in);
}

// A 32-bit unsigned division (or a signed one of operands known not
// negative) by a divisor below 65536: the high word divided first, its
// remainder the high word of the low word's dividend, so that neither DIV
// overflows; one DIV when the dividend is a word too.
bool Selector::LowerDivisionByWord(const Instruction& in) {
    unsigned opc = in.getOpcode();
    const Value* x = in.getOperand(0);
    const Value* y = in.getOperand(1);
    bool rem = opc == Instruction::URem || opc == Instruction::SRem;
    if ((opc == Instruction::SDiv || opc == Instruction::SRem) &&
        !(isKnownNonNegative(x, dl_) && isKnownNonNegative(y, dl_)))
        return false;
    if (KnownHighWord(y) != 0) return false;
    auto a = Get(x);
    Operand divisor = InReg(Get(y)[0]);
    Operand high = Operand::I(0);
    if (KnownHighWord(x) != 0) {
        Mov(Operand::P(Reg::AX), a[1]);
        WidenAxIntoDx(false);
        Emit(Op::Div, {divisor});
        if (!rem) {
            high = NewV();
            Mov(high, Operand::P(Reg::AX));
        }
        Mov(Operand::P(Reg::AX), a[0]);
    } else {
        Mov(Operand::P(Reg::AX), a[0]);
        WidenAxIntoDx(false);
    }
    Emit(Op::Div, {divisor});
    const auto& d = VRegs(&in);
    Mov(Operand::V(d[0]), Operand::P(rem ? Reg::DX : Reg::AX));
    Mov(Operand::V(d[1]), high);
    return true;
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
    if (words.size() == 2 && count >= 7 && count < 16) {
        // Two words by CL, and the bits that cross between them shifted the
        // other way into a copy: seven instructions and some 100 + 4n clocks,
        // where the loop of SHR and RCR runs three and some 21 clocks a bit
        // (the loop is the cheaper below 7 bits, and needs no register more).
        bool left = op == Op::Shl;
        Operand from = left ? words[0] : words[1];
        Operand to = left ? words[1] : words[0];
        Operand crossing = NewV();
        Mov(crossing, from);
        Mov(Operand::P(Reg::CX), Operand::I(16 - count), true);
        Emit(left ? Op::Shr : Op::Shl, {crossing, Operand::P(Reg::CX)});
        if (count != 8) Mov(Operand::P(Reg::CX), Operand::I(count), true);
        Emit(left ? Op::Shl : Op::Shr, {to, Operand::P(Reg::CX)});
        Emit(op, {from, Operand::P(Reg::CX)});
        Emit(Op::Or, {to, crossing});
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
