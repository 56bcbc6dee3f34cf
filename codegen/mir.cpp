#include "codegen/mir.h"

namespace ir86 {

Cond Invert(Cond c) {
    switch (c) {
        case Cond::E:
            return Cond::NE;
        case Cond::NE:
            return Cond::E;
        case Cond::L:
            return Cond::GE;
        case Cond::GE:
            return Cond::L;
        case Cond::LE:
            return Cond::G;
        case Cond::G:
            return Cond::LE;
        case Cond::B:
            return Cond::AE;
        case Cond::AE:
            return Cond::B;
        case Cond::BE:
            return Cond::A;
        case Cond::A:
            return Cond::BE;
        case Cond::S:
            return Cond::NS;
        case Cond::NS:
            return Cond::S;
    }
    return c;
}

Cond Swap(Cond c) {
    switch (c) {
        case Cond::L:
            return Cond::G;
        case Cond::G:
            return Cond::L;
        case Cond::LE:
            return Cond::GE;
        case Cond::GE:
            return Cond::LE;
        case Cond::B:
            return Cond::A;
        case Cond::A:
            return Cond::B;
        case Cond::BE:
            return Cond::AE;
        case Cond::AE:
            return Cond::BE;
        default:
            return c;
    }
}

const char* CondName(Cond c) {
    static const char* names[] = {"e", "ne", "l", "le", "g", "ge", "b", "be", "a", "ae", "s", "ns"};
    return names[unsigned(c)];
}

RegEffects EffectsOf(const Instr& in) {
    RegEffects e;
    for (const auto& o : in.ops) {
        if (o.kind != Operand::Mem) continue;
        if (o.mem.base.IsSet()) e.uses.push_back(o.mem.base);
        if (o.mem.index.IsSet()) e.uses.push_back(o.mem.index);
    }
    for (size_t i = 0; i < in.ops.size(); ++i) {
        if (!in.ops[i].IsReg()) continue;
        if (ReadsOperand(in, i)) e.uses.push_back(in.ops[i].reg);
        if (WritesOperand(in, i)) e.defs.push_back(in.ops[i].reg);
    }
    const OpFacts& facts = FactsOf(in.op);
    for (unsigned r = 0; r < unsigned(Reg::None); ++r) {
        if (facts.uses & Bit(Reg(r))) e.uses.push_back(RegRef::Phys(Reg(r)));
        if (facts.defs & Bit(Reg(r))) e.defs.push_back(RegRef::Phys(Reg(r)));
    }
    for (Reg r : in.implicitUses) e.uses.push_back(RegRef::Phys(r));
    for (Reg r : in.implicitDefs) e.defs.push_back(RegRef::Phys(r));
    return e;
}

}  // namespace ir86
