// The string instructions step SI or DI by their size after the access,
// with the direction flag clear (the conventions keep it so) and ES equal
// to DS (the small model's one segment). The step they replace must be the
// next instruction to mention the pointer, with nothing reading the flags
// it would have set: the string instruction changes none.
#include "codegen/string_steps.h"

#include "codegen/liveness.h"

namespace ir86 {

namespace {

// The pointer register of a plain [si] or [di] operand, else None.
Reg PlainPointer(const Function& f, const Operand& o) {
    if (o.kind != Operand::Mem || o.mem.frame >= 0 || !o.mem.symbol.empty() || o.mem.disp != 0 ||
        o.mem.index.IsSet() || !o.mem.base.IsSet())
        return Reg::None;
    return PhysOf(f, o.mem.base);
}

bool Mentions(const Function& f, const Instr& in, Reg r) {
    RegEffects e = EffectsOf(in);
    for (const auto& u : e.uses)
        if (PhysOf(f, u) == r) return true;
    for (const auto& d : e.defs)
        if (PhysOf(f, d) == r) return true;
    return false;
}

// How far the instruction steps r by a constant (INC, DEC, ADD, SUB), or 0.
int32_t StepOf(const Function& f, const Instr& in, Reg r) {
    if (in.byte || in.ops.empty() || !in.ops[0].IsReg() || PhysOf(f, in.ops[0].reg) != r) return 0;
    if (in.op == Op::Inc) return 1;
    if (in.op == Op::Dec) return -1;
    if ((in.op == Op::Add || in.op == Op::Sub) && in.ops[1].kind == Operand::Immediate)
        return in.op == Op::Add ? in.ops[1].imm : -in.ops[1].imm;
    return 0;
}

// Whether a later instruction of the block reads a flag one of the steps
// sets (past the block its flags are dead: compares and jumps share one).
bool StepFlagsRead(const Block& b, const std::vector<size_t>& steps) {
    for (size_t s : steps) {
        FlagMask left = FlagsChanged(b.instrs[s]);
        for (size_t j = s + 1; j < b.instrs.size() && left; ++j) {
            if (FlagsRead(b.instrs[j]) & left) return true;
            left = FlagMask(left & ~FlagsKilled(b.instrs[j]));
        }
    }
    return false;
}

}  // namespace

bool UseStringSteps(Function& f, Block& b) {
    bool changed = false;
    for (size_t k = 0; k < b.instrs.size(); ++k) {
        const Instr& in = b.instrs[k];
        if (in.op != Op::Mov || in.isVolatile || in.ops.size() != 2) continue;
        bool load = in.ops[0].IsReg();
        const Operand& reg = load ? in.ops[0] : in.ops[1];
        const Operand& mem = load ? in.ops[1] : in.ops[0];
        if (!reg.IsReg() || PhysOf(f, reg.reg) != Reg::AX) continue;
        Reg pointer = PlainPointer(f, mem);
        if (pointer != (load ? Reg::SI : Reg::DI)) continue;
        int32_t size = in.byte ? 1 : 2;
        // the steps that make up the size, next to mention the pointer
        std::vector<size_t> steps;
        int32_t stepped = 0;
        size_t j = k + 1;
        for (; j < b.instrs.size() && stepped < size; ++j) {
            const Instr& n = b.instrs[j];
            if (!Mentions(f, n, pointer)) {
                if (!steps.empty()) break;  // the steps come together
                continue;
            }
            int32_t by = StepOf(f, n, pointer);
            if (by <= 0) break;
            stepped += by;
            steps.push_back(j);
        }
        if (stepped != size) continue;
        if (StepFlagsRead(b, steps)) continue;
        Instr string;
        string.byte = in.byte;  // LODSB keeps AH
        string.op = load ? (in.byte ? Op::Lodsb : Op::Lodsw) : (in.byte ? Op::Stosb : Op::Stosw);
        for (auto s = steps.rbegin(); s != steps.rend(); ++s)
            b.instrs.erase(b.instrs.begin() + long(*s));
        b.instrs[k] = string;
        changed = true;
    }
    return changed;
}

}  // namespace ir86
