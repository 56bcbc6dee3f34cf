#include "codegen/instructions.h"

#include "codegen/mir.h"

namespace ir86 {

namespace {

// The names the rows of instructions.def are written in.
constexpr unsigned None = 0;
constexpr FlagMask C = FlagC, A = FlagA, D = FlagD;
constexpr FlagMask Co = FlagC | FlagO;
constexpr FlagMask CD = FlagC | FlagD;
constexpr FlagMask Oszap = FlagO | FlagS | FlagZ | FlagA | FlagP;
constexpr FlagMask Oszpc = FlagO | FlagS | FlagZ | FlagP | FlagC;
constexpr FlagMask Szap = FlagS | FlagZ | FlagA | FlagP;
constexpr FlagMask Oszapc = StatusFlags;
constexpr RegMask NoRegs = 0;
constexpr RegMask Ax = Bit(Reg::AX), Cx = Bit(Reg::CX), Dx = Bit(Reg::DX);
constexpr RegMask AxDx = Ax | Dx;
constexpr RegMask SiDiCx = Bit(Reg::SI) | Bit(Reg::DI) | Cx;
constexpr RegMask DiCx = Bit(Reg::DI) | Cx;
constexpr RegMask DiCxAx = DiCx | Ax;
constexpr RegMask Si = Bit(Reg::SI), Di = Bit(Reg::DI);
constexpr RegMask SiAx = Si | Ax, DiAx = Di | Ax;
constexpr RegMask Clobbered = CallClobbered;
using enum Form;
using enum MemoryRule;
using enum Encoding;

constexpr OpFacts Table[] = {
#define IR86_OP(name, mnemonic, form, memory, written, undefined, read, uses, defs, traits, \
                encoding, minBytes, maxBytes)                                               \
    {#name, mnemonic, form,   memory,   written,  undefined, read,                          \
     uses,  defs,     traits, encoding, minBytes, maxBytes},
#include "codegen/instructions.def"
#undef IR86_OP
};
static_assert(sizeof(Table) / sizeof(Table[0]) == OpCount);

// A register count of CL may be 0, which leaves every flag as it was; OF
// has a defined value only for a count of 1.
bool CountInRegister(const Instr& in) {
    const OpFacts& f = FactsOf(in.op);
    if (!f.Has(CountInCl)) return false;
    if (in.op == Op::ShiftLoop) return !in.countNonZero;
    return in.ops.size() > 1 && in.ops[1].IsReg();
}

}  // namespace

const OpFacts& FactsOf(Op op) { return Table[unsigned(op)]; }

FlagMask FlagsOf(Cond c) {
    switch (c) {
        case Cond::E:
        case Cond::NE:
            return FlagZ;
        case Cond::L:
        case Cond::GE:
            return FlagS | FlagO;
        case Cond::LE:
        case Cond::G:
            return FlagZ | FlagS | FlagO;
        case Cond::B:
        case Cond::AE:
            return FlagC;
        case Cond::BE:
        case Cond::A:
            return FlagC | FlagZ;
        case Cond::S:
        case Cond::NS:
            return FlagS;
    }
    return StatusFlags;
}

int MemoryOperands(const Instr& in) {
    int n = 0;
    for (const auto& o : in.ops) n += o.kind == Operand::Mem;
    return n;
}

bool ReadsOperand(const Instr& in, size_t i) {
    switch (FactsOf(in.op).form) {
        case NoOperands:
            return false;
        case WriteRead:
            return i > 0;
        case ReadThenWrite:
            return i <= 2;
        default:
            return true;
    }
}

bool WritesOperand(const Instr& in, size_t i) {
    switch (FactsOf(in.op).form) {
        case ReadThenWrite:
            return i > 2;
        case WriteRead:
        case UpdateRead:
            return i == 0;
        case UpdatePairs:
            return i % 2 == 0;
        case UpdateAll:
            return true;
        default:
            return false;
    }
}

bool WritesMemory(const Instr& in) {
    for (size_t i = 0; i < in.ops.size(); ++i)
        if (in.ops[i].kind == Operand::Mem && WritesOperand(in, i)) return true;
    return false;
}

bool MemoryAllowed(const Instr& in, size_t i) {
    switch (FactsOf(in.op).memory) {
        case MemFirst:
            return i == 0;
        case MemEither:
            return i <= 1;
        case MemOfPair:
        case MemAll:
            return i < in.ops.size();
        default:
            return false;
    }
}

FlagMask FlagsRead(const Instr& in) {
    const OpFacts& f = FactsOf(in.op);
    return f.read | (f.Has(ReadsCondition) ? FlagsOf(in.cond) : 0);
}

FlagMask FlagsChanged(const Instr& in) {
    const OpFacts& f = FactsOf(in.op);
    return f.written | f.undefined;
}

FlagMask FlagsKilled(const Instr& in) { return CountInRegister(in) ? 0 : FlagsChanged(in); }

bool SetsZeroSignFromResult(const Instr& in) {
    return FactsOf(in.op).Has(ZeroSignOfResult) && !CountInRegister(in);
}

int SizeBound(Encoding e, bool byte, Shape target, Shape source) {
    auto modrm = [](const Shape& s) {
        return 2 + (s.kind == Shape::Memory ? s.dispBytes : 0);
    };
    bool inRegister = target.kind == Shape::Register || target.kind == Shape::Accumulator;
    bool accumulator = target.kind == Shape::Accumulator;
    bool immediate = source.kind == Shape::Immediate || source.kind == Shape::SmallImmediate;
    int immBytes = byte ? 1 : 2;
    switch (e) {
        case EncMov:
        case EncAlu:
        case EncTest:
            if (inRegister && (source.kind == Shape::Register || source.kind == Shape::Accumulator))
                return 2;
            if (!immediate) return modrm(source.kind == Shape::Memory ? source : target);
            if (e == EncMov) return inRegister ? 1 + immBytes : modrm(target) + immBytes;
            if (e == EncTest) return (accumulator ? 1 : modrm(target)) + immBytes;
            if (byte) return accumulator ? 2 : modrm(target) + 1;
            if (source.kind == Shape::SmallImmediate) return modrm(target) + 1;
            return accumulator ? 3 : modrm(target) + 2;
        case EncShortReg:
            return inRegister && !byte ? 1 : modrm(target);
        case EncCall:
            return target.kind == Shape::Immediate || target.kind == Shape::SmallImmediate
                       ? 3
                       : modrm(target);
        case EncModrm:
            return modrm(target);
        default:
            return 0;
    }
}

}  // namespace ir86
