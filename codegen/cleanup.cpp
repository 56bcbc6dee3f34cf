#include "codegen/cleanup.h"

#include <map>
#include <optional>

namespace ir86 {

bool WritesFlags(const Instr& in) {
    switch (in.op) {
        case Op::Mov:
        case Op::Lea:
        case Op::Push:
        case Op::CopySp:
        case Op::RepMovsw:
        case Op::RepMovsb:
        case Op::RepStosw:
        case Op::RepStosb:
        case Op::CMovCc:
        case Op::Cbw:
        case Op::Cwd:
        case Op::Not:
        case Op::Jmp:
        case Op::Jcc:
        case Op::LifetimeStart:
        case Op::LifetimeEnd:
        case Op::ClearHigh:
            return false;
        default:
            return true;
    }
}

bool ReadsFlags(const Instr& in) {
    switch (in.op) {
        case Op::Adc:
        case Op::Sbb:
        case Op::Rcl:
        case Op::Rcr:
        case Op::Jcc:
        case Op::CMovCc:
        case Op::SetCc:
            return true;
        default:
            return false;
    }
}

namespace {

// Per instruction of a block: whether a later instruction reads the flags it leaves.
std::vector<char> FlagsLiveAfter(const Block& b) {
    std::vector<char> live(b.instrs.size(), 0);
    bool flags = false;
    for (size_t k = b.instrs.size(); k-- > 0;) {
        live[k] = flags;
        const Instr& in = b.instrs[k];
        if (WritesFlags(in)) flags = false;
        if (ReadsFlags(in)) flags = true;
    }
    return live;
}

bool WritesMemory(const Instr& in) {
    if (in.ops.empty() || in.ops[0].kind != Operand::Mem) return false;
    switch (in.op) {
        case Op::Cmp:
        case Op::Test:
        case Op::Push:
        case Op::Mul:
        case Op::IMul:
        case Op::Div:
        case Op::IDiv:
        case Op::Call:
            return false;
        default:
            return true;
    }
}

bool Removable(const Instr& in) {
    switch (in.op) {
        case Op::Mov:
        case Op::Lea:
        case Op::SetCc:
        case Op::Add:
        case Op::Sub:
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
        case Op::Adc:
        case Op::Sbb:
        case Op::CMovCc:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Mark and sweep: an instruction is needed when it has an effect beyond
// its virtual registers (memory, fixed registers, control, flags that are
// read) or writes a register that a needed instruction reads.
void RemoveDeadCode(Function& f) {
    struct Site {
        size_t block, index;
    };
    std::vector<std::vector<Site>> defsOf(f.vregs.size());
    std::vector<std::vector<char>> needed(f.blocks.size());
    std::vector<Site> work;
    for (size_t b = 0; b < f.blocks.size(); ++b) {
        const auto& instrs = f.blocks[b].instrs;
        auto flagsLive = FlagsLiveAfter(f.blocks[b]);
        needed[b].assign(instrs.size(), 0);
        for (size_t k = 0; k < instrs.size(); ++k) {
            const Instr& in = instrs[k];
            RegEffects e = EffectsOf(in);
            bool root = !Removable(in) || WritesMemory(in) || (WritesFlags(in) && flagsLive[k]) ||
                        e.defs.empty() || in.isVolatile;
            for (const auto& d : e.defs) {
                if (d.IsVirtual())
                    defsOf[d.v].push_back({b, k});
                else
                    root = true;
            }
            if (root) {
                needed[b][k] = 1;
                work.push_back({b, k});
            }
        }
    }
    while (!work.empty()) {
        Site s = work.back();
        work.pop_back();
        RegEffects e = EffectsOf(f.blocks[s.block].instrs[s.index]);
        for (const auto& u : e.uses) {
            if (!u.IsVirtual()) continue;
            for (const Site& d : defsOf[u.v])
                if (!needed[d.block][d.index]) {
                    needed[d.block][d.index] = 1;
                    work.push_back(d);
                }
        }
    }
    for (size_t b = 0; b < f.blocks.size(); ++b) {
        std::vector<Instr> kept;
        for (size_t k = 0; k < f.blocks[b].instrs.size(); ++k)
            if (needed[b][k]) kept.push_back(std::move(f.blocks[b].instrs[k]));
        f.blocks[b].instrs = std::move(kept);
    }
}

namespace {

Reg PhysOf(const Function& f, const RegRef& r) { return r.IsVirtual() ? f.assignment[r.v] : r.p; }

bool SameOperand(const Function& f, const Operand& a, const Operand& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case Operand::Register:
            return PhysOf(f, a.reg) == PhysOf(f, b.reg);
        case Operand::Immediate:
            return a.imm == b.imm;
        case Operand::Symbol:
            return a.symbol == b.symbol && a.imm == b.imm;
        default:
            return false;
    }
}

bool FlagsFromResult(Op op) {
    switch (op) {
        case Op::Add:
        case Op::Adc:
        case Op::Sub:
        case Op::Sbb:
        case Op::And:
        case Op::Or:
        case Op::Xor:
        case Op::Neg:
        case Op::Inc:
        case Op::Dec:
            return true;
        default:
            return false;
    }
}

bool OnlyZeroOrSign(Cond c) {
    return c == Cond::E || c == Cond::NE || c == Cond::S || c == Cond::NS;
}

// Drops "test r, r" when the last flag-writing instruction computed r.
void DropRedundantTests(Function& f, Block& b) {
    std::vector<char> drop(b.instrs.size(), 0);
    for (size_t k = 0; k < b.instrs.size(); ++k) {
        const Instr& t = b.instrs[k];
        if (t.op != Op::Test || !t.ops[0].IsReg() || !SameOperand(f, t.ops[0], t.ops[1])) continue;
        Reg r = PhysOf(f, t.ops[0].reg);
        // every reader of these flags must look at zero or sign only
        bool readersOk = true;
        for (size_t j = k + 1; j < b.instrs.size(); ++j) {
            const Instr& n = b.instrs[j];
            if (ReadsFlags(n) && !(n.op == Op::Jcc || n.op == Op::CMovCc || n.op == Op::SetCc))
                readersOk = false;
            if (ReadsFlags(n) && !OnlyZeroOrSign(n.cond)) readersOk = false;
            if (WritesFlags(n)) break;
        }
        if (!readersOk) continue;
        for (size_t j = k; j-- > 0;) {
            const Instr& p = b.instrs[j];
            RegEffects e = EffectsOf(p);
            bool writesR = false;
            for (const auto& d : e.defs) writesR |= PhysOf(f, d) == r;
            if (WritesFlags(p)) {
                if (FlagsFromResult(p.op) && p.ops[0].IsReg() && PhysOf(f, p.ops[0].reg) == r &&
                    p.byte == t.byte)
                    drop[k] = 1;
                break;
            }
            if (writesR) break;
        }
    }
    std::vector<Instr> kept;
    for (size_t k = 0; k < b.instrs.size(); ++k)
        if (!drop[k]) kept.push_back(std::move(b.instrs[k]));
    b.instrs = std::move(kept);
}

// Drops "mov r, x" when r already holds x (an immediate, a symbol or another
// register's value) within the block.
// A spill slot or an incoming argument word: memory only this function's
// own moves write.
bool PrivateSlot(const Function& f, const Operand& o, std::pair<int, int>& key) {
    if (o.kind != Operand::Mem || o.mem.frame < 0 || o.mem.base.IsSet() || o.mem.index.IsSet() ||
        !o.mem.symbol.empty())
        return false;
    const FrameObject& fo = f.frame[o.mem.frame];
    if ((!fo.spill && !fo.incoming) || fo.addressed) return false;
    key = {o.mem.frame, o.mem.disp};
    return true;
}

// Drops "mov r, x" when r already holds x (an immediate, a symbol or another
// register's value) within the block, and reads a private slot from the
// register that holds its value.
void DropRepeatedMoves(Function& f, Block& b) {
    std::map<Reg, Operand> holds;                      // a constant, or a copy of another register
    std::map<std::pair<int, int>, Reg> slotIn;         // a register holding the slot's word
    std::map<std::pair<int, int>, Operand> slotConst;  // the constant a slot holds
    auto forget = [&](Reg r) {
        holds.erase(r);
        for (auto h = holds.begin(); h != holds.end();)
            h = (h->second.IsReg() && h->second.reg.p == r) ? holds.erase(h) : std::next(h);
        for (auto h = slotIn.begin(); h != slotIn.end();)
            h = h->second == r ? slotIn.erase(h) : std::next(h);
    };
    auto valueOf = [&](const Operand& o) -> Operand {
        if (!o.IsReg()) return o;
        Reg s = PhysOf(f, o.reg);
        auto it = holds.find(s);
        return it != holds.end() ? it->second : Operand::P(s);
    };
    std::vector<Instr> kept;
    for (auto& in : b.instrs) {
        std::pair<int, int> key;
        // a read of a slot whose value a register holds reads the register
        if (!in.byte &&
            (in.op == Op::Mov || in.op == Op::Push || in.op == Op::Add || in.op == Op::Sub ||
             in.op == Op::And || in.op == Op::Or || in.op == Op::Xor || in.op == Op::Cmp ||
             in.op == Op::Adc || in.op == Op::Sbb)) {
            size_t src = in.op == Op::Push ? 0 : 1;
            if (src < in.ops.size() && PrivateSlot(f, in.ops[src], key)) {
                auto it = slotIn.find(key);
                auto c = slotConst.find(key);
                if (it != slotIn.end())
                    in.ops[src] = Operand::P(it->second);
                else if (c != slotConst.end() && in.op != Op::Push && in.ops[0].IsReg())
                    in.ops[src] = c->second;
            }
        }
        if (!in.byte && (in.op == Op::Cmp || in.op == Op::Test) && PrivateSlot(f, in.ops[0], key) &&
            !in.ops[1].IsReg() && in.ops[1].kind != Operand::Mem) {
            auto it = slotIn.find(key);
            if (it != slotIn.end()) in.ops[0] = Operand::P(it->second);
        }
        bool plain = in.op == Op::Mov && !in.byte && in.ops[0].IsReg() &&
                     (in.ops[1].IsConst() || in.ops[1].IsReg());
        if (plain) {
            Reg r = PhysOf(f, in.ops[0].reg);
            Operand v = valueOf(in.ops[1]);
            bool isSelf = v.IsReg() && v.reg.p == r;
            auto it = holds.find(r);
            if (isSelf || (it != holds.end() && SameOperand(f, it->second, v))) continue;
            forget(r);
            holds[r] = v;
            kept.push_back(std::move(in));
            continue;
        }
        RegEffects e = EffectsOf(in);
        if (in.op == Op::Mov && !in.byte && in.ops[0].IsReg() && PrivateSlot(f, in.ops[1], key)) {
            Reg r = PhysOf(f, in.ops[0].reg);
            forget(r);
            slotIn[key] = r;
            kept.push_back(std::move(in));
            continue;
        }
        if (!in.ops.empty() && PrivateSlot(f, in.ops[0], key) && WritesMemory(in)) {
            slotIn.erase(key);
            slotConst.erase(key);
            if (in.op == Op::Mov && !in.byte && in.ops[1].IsReg())
                slotIn[key] = PhysOf(f, in.ops[1].reg);
            if (in.op == Op::Mov && !in.byte && in.ops[1].IsConst()) slotConst[key] = in.ops[1];
        }
        for (const auto& d : e.defs) forget(PhysOf(f, d));
        kept.push_back(std::move(in));
    }
    b.instrs = std::move(kept);
}

// Whether nothing reads r after instruction k (within the block, or the
// block returns without it).
bool DeadAfter(const Function& f, const Block& b, size_t k, Reg r) {
    for (size_t j = k + 1; j < b.instrs.size(); ++j) {
        RegEffects e = EffectsOf(b.instrs[j]);
        for (const auto& u : e.uses)
            if (PhysOf(f, u) == r) return false;
        for (const auto& d : e.defs)
            if (PhysOf(f, d) == r) return true;
    }
    return !b.instrs.empty() && b.instrs.back().op == Op::Ret;
}

bool Commutative(Op op) { return op == Op::Add || op == Op::And || op == Op::Or || op == Op::Xor; }

// "op a, b; mov b, a" with a dead afterwards is "op b, a".
void CommuteIntoTarget(Function& f, Block& b) {
    for (size_t k = 0; k + 1 < b.instrs.size(); ++k) {
        Instr& op = b.instrs[k];
        Instr& mov = b.instrs[k + 1];
        if (!Commutative(op.op) || op.byte || mov.op != Op::Mov || mov.byte) continue;
        if (!op.ops[0].IsReg() || !op.ops[1].IsReg() || !mov.ops[0].IsReg() || !mov.ops[1].IsReg())
            continue;
        Reg a = PhysOf(f, op.ops[0].reg), c = PhysOf(f, op.ops[1].reg);
        if (a == c || PhysOf(f, mov.ops[0].reg) != c || PhysOf(f, mov.ops[1].reg) != a) continue;
        if (!DeadAfter(f, b, k + 1, a)) continue;
        std::swap(op.ops[0], op.ops[1]);
        b.instrs.erase(b.instrs.begin() + long(k + 1));
    }
}

// "mov a, b" whose only reader is the next instruction's source operand:
// that instruction reads b instead.
void ForwardCopies(Function& f, Block& b) {
    for (size_t k = 0; k + 1 < b.instrs.size(); ++k) {
        Instr& mov = b.instrs[k];
        Instr& next = b.instrs[k + 1];
        if (mov.op != Op::Mov || mov.byte || !mov.ops[0].IsReg() || !mov.ops[1].IsReg() ||
            next.byte)
            continue;
        Reg a = PhysOf(f, mov.ops[0].reg), src = PhysOf(f, mov.ops[1].reg);
        if (a == src || next.ops.size() != 2 || !next.ops[1].IsReg() ||
            PhysOf(f, next.ops[1].reg) != a)
            continue;
        bool simple = next.op == Op::Mov || next.op == Op::Add || next.op == Op::Sub ||
                      next.op == Op::And || next.op == Op::Or || next.op == Op::Xor ||
                      next.op == Op::Cmp || next.op == Op::Adc || next.op == Op::Sbb ||
                      next.op == Op::Test;
        if (!simple) continue;
        // a must not be read any other way by the next instruction
        RegEffects e = EffectsOf(next);
        int reads = 0;
        for (const auto& u : e.uses) reads += PhysOf(f, u) == a;
        if (reads != 1) continue;
        if (!DeadAfter(f, b, k + 1, a)) {
            bool redefined = false;
            for (const auto& d : e.defs) redefined |= PhysOf(f, d) == a;
            if (!redefined) continue;
        }
        next.ops[1] = Operand::P(src);
        b.instrs.erase(b.instrs.begin() + long(k));
        --k;
    }
}

}  // namespace

void Peephole(Function& f) {
    for (auto& b : f.blocks) {
        DropRepeatedMoves(f, b);
        CommuteIntoTarget(f, b);
        ForwardCopies(f, b);
        DropRedundantTests(f, b);
        // zero by XOR where nothing reads the flags
        auto flagsLive = FlagsLiveAfter(b);
        for (size_t k = 0; k < b.instrs.size(); ++k) {
            Instr& in = b.instrs[k];
            if (in.op == Op::Mov && !in.byte && in.ops[0].IsReg() &&
                in.ops[1].kind == Operand::Immediate && in.ops[1].imm == 0 && !flagsLive[k]) {
                in.op = Op::Xor;
                in.ops[1] = in.ops[0];
            }
            // zero extension of a byte: clear the high byte
            if (in.op == Op::And && !in.byte && in.ops[0].IsReg() &&
                in.ops[1].kind == Operand::Immediate && in.ops[1].imm == 255 &&
                (Bit(PhysOf(f, in.ops[0].reg)) & ByteRegs) && !flagsLive[k]) {
                in.op = Op::ClearHigh;
                in.ops.resize(1);
            }
        }
    }
}

}  // namespace ir86
