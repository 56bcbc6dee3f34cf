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

namespace {

void AddMemoryUses(const Operand& o, RegEffects& e) {
    if (o.kind != Operand::Mem) return;
    if (o.mem.base.IsSet()) e.uses.push_back(o.mem.base);
    if (o.mem.index.IsSet()) e.uses.push_back(o.mem.index);
}

}  // namespace

RegEffects EffectsOf(const Instr& in) {
    RegEffects e;
    for (const auto& o : in.ops) AddMemoryUses(o, e);
    auto use = [&](size_t i) {
        if (i < in.ops.size() && in.ops[i].IsReg()) e.uses.push_back(in.ops[i].reg);
    };
    auto def = [&](size_t i) {
        if (i < in.ops.size() && in.ops[i].IsReg()) e.defs.push_back(in.ops[i].reg);
    };
    auto phys = [](Reg r) {
        return RegRef::Phys(r);
    };
    switch (in.op) {
        case Op::Mov:
            use(1);
            def(0);
            break;
        case Op::Lea:
        case Op::SetCc:
            def(0);
            break;
        case Op::Add:
        case Op::Adc:
        case Op::Sub:
        case Op::Sbb:
        case Op::And:
        case Op::Or:
        case Op::Xor:
        case Op::Neg:
        case Op::Not:
        case Op::Inc:
        case Op::Dec:
        case Op::Shl:
        case Op::Shr:
        case Op::Sar:
        case Op::Rol:
        case Op::Ror:
        case Op::Rcl:
        case Op::Rcr:
            use(0);
            use(1);
            def(0);
            break;
        case Op::ClearHigh:
            use(0);
            def(0);
            break;
        case Op::CMovCc:
            for (size_t i = 0; i < in.ops.size(); i += 2) {
                use(i);
                use(i + 1);
                def(i);
            }
            break;
        case Op::Cmp:
        case Op::Test:
        case Op::Push:
            use(0);
            use(1);
            break;
        case Op::Mul:
        case Op::IMul:
            use(0);
            e.uses.push_back(phys(Reg::AX));
            e.defs.push_back(phys(Reg::AX));
            e.defs.push_back(phys(Reg::DX));
            break;
        case Op::Div:
        case Op::IDiv:
            use(0);
            e.uses.push_back(phys(Reg::AX));
            e.uses.push_back(phys(Reg::DX));
            e.defs.push_back(phys(Reg::AX));
            e.defs.push_back(phys(Reg::DX));
            break;
        case Op::Cbw:
            e.uses.push_back(phys(Reg::AX));
            e.defs.push_back(phys(Reg::AX));
            break;
        case Op::Cwd:
            e.uses.push_back(phys(Reg::AX));
            e.defs.push_back(phys(Reg::DX));
            break;
        case Op::Call:
            use(0);
            for (Reg r : {Reg::AX, Reg::CX, Reg::DX, Reg::BX}) e.defs.push_back(phys(r));
            break;
        case Op::ShiftLoop:
            for (size_t i = 0; i < in.ops.size(); ++i) {
                use(i);
                def(i);
            }
            e.uses.push_back(phys(Reg::CX));
            e.defs.push_back(phys(Reg::CX));
            break;
        case Op::RepMovsw:
        case Op::RepMovsb:
        case Op::MemMove:
            for (Reg r : {Reg::SI, Reg::DI, Reg::CX}) {
                e.uses.push_back(phys(r));
                e.defs.push_back(phys(r));
            }
            break;
        case Op::RepStosw:
        case Op::RepStosb:
            for (Reg r : {Reg::DI, Reg::CX}) {
                e.uses.push_back(phys(r));
                e.defs.push_back(phys(r));
            }
            e.uses.push_back(phys(Reg::AX));
            break;
        case Op::CopySp:
            def(0);
            break;
        case Op::Interrupt:
            use(1);
            use(2);
            break;
        default:
            break;
    }
    for (Reg r : in.implicitUses) e.uses.push_back(phys(r));
    for (Reg r : in.implicitDefs) e.defs.push_back(phys(r));
    return e;
}

}  // namespace ir86
