#include "codegen/cleanup.h"

#include "codegen/liveness.h"
#include "codegen/string_steps.h"

#include <map>
#include <optional>

namespace ir86 {

namespace {

constexpr int32_t Word(int32_t v) { return int32_t(int16_t(uint16_t(v))); }

// Per instruction of a block: the flags it leaves that a later instruction reads.
std::vector<FlagMask> FlagsLiveAfter(const Block& b) {
    std::vector<FlagMask> live(b.instrs.size(), 0);
    FlagMask flags = 0;
    for (size_t k = b.instrs.size(); k-- > 0;) {
        live[k] = flags;
        const Instr& in = b.instrs[k];
        flags = FlagMask((flags & ~FlagsKilled(in)) | FlagsRead(in));
    }
    return live;
}

// Per block and instruction: the fixed registers (with every, after
// allocation: all registers) some later instruction may read before writing
// them whole (a byte write keeps the rest), over every path; SP and BP
// always.
std::vector<std::vector<RegMask>> FixedLiveAfter(const Function& f, bool every = false) {
    size_t nb = f.blocks.size();
    auto succ = Successors(f);
    for (size_t b = 0; b + 1 < nb; ++b) {
        const auto& instrs = f.blocks[b].instrs;
        if (instrs.empty() || (instrs.back().op != Op::Jmp && instrs.back().op != Op::Ret))
            succ[b].push_back(int(b + 1));  // runs into the next block
    }
    auto step = [&](const Instr& in, RegMask live) {
        RegEffects e = EffectsOf(in);
        for (const auto& d : e.defs)
            if ((every || !d.IsVirtual()) && !in.byte) live = RegMask(live & ~Bit(PhysOf(f, d)));
        for (const auto& u : e.uses)
            if (every || !u.IsVirtual()) live = RegMask(live | Bit(PhysOf(f, u)));
        return live;
    };
    std::vector<RegMask> liveIn(nb, 0);
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t b = nb; b-- > 0;) {
            RegMask live = 0;
            for (int s : succ[b]) live = RegMask(live | liveIn[s]);
            for (size_t k = f.blocks[b].instrs.size(); k-- > 0;)
                live = step(f.blocks[b].instrs[k], live);
            if (live != liveIn[b]) {
                liveIn[b] = RegMask(liveIn[b] | live);
                changed = true;
            }
        }
    }
    std::vector<std::vector<RegMask>> after(nb);
    const RegMask always = Bit(Reg::SP) | Bit(Reg::BP);
    for (size_t b = 0; b < nb; ++b) {
        const auto& instrs = f.blocks[b].instrs;
        after[b].assign(instrs.size(), 0);
        RegMask live = 0;
        for (int s : succ[b]) live = RegMask(live | liveIn[s]);
        for (size_t k = instrs.size(); k-- > 0;) {
            after[b][k] = RegMask(live | always);
            live = step(instrs[k], live);
        }
    }
    return after;
}

}  // namespace

// Mark and sweep: an instruction is needed when it has an effect beyond
// its virtual registers (memory, fixed registers a later instruction reads,
// control, flags that are read) or writes a register that a needed
// instruction reads.
namespace {

// One round; a fixed register that only a removed instruction read is dead
// in the next.
bool RemoveDeadCodeOnce(Function& f) {
    auto fixedLive = FixedLiveAfter(f);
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
            bool root = !FactsOf(in.op).Has(Removable) || WritesMemory(in) ||
                        (FlagsChanged(in) & flagsLive[k]) || e.defs.empty() || in.isVolatile;
            for (const auto& d : e.defs) {
                if (d.IsVirtual())
                    defsOf[d.v].push_back({b, k});
                else if (fixedLive[b][k] & Bit(d.p))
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
    bool removed = false;
    for (size_t b = 0; b < f.blocks.size(); ++b) {
        std::vector<Instr> kept;
        for (size_t k = 0; k < f.blocks[b].instrs.size(); ++k)
            if (needed[b][k]) kept.push_back(std::move(f.blocks[b].instrs[k]));
        removed |= kept.size() != f.blocks[b].instrs.size();
        f.blocks[b].instrs = std::move(kept);
    }
    return removed;
}

}  // namespace

void RemoveDeadCode(Function& f) {
    while (RemoveDeadCodeOnce(f)) {
    }
}

namespace {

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

// Drops "test r, r" when the last flag-writing instruction computed r.
void DropRedundantTests(Function& f, Block& b) {
    std::vector<char> drop(b.instrs.size(), 0);
    for (size_t k = 0; k < b.instrs.size(); ++k) {
        const Instr& t = b.instrs[k];
        if (t.op != Op::Test || !t.ops[0].IsReg() || !SameOperand(f, t.ops[0], t.ops[1])) continue;
        Reg r = PhysOf(f, t.ops[0].reg);
        // every reader of these flags must look at zero or sign only
        bool readersOk = true;
        FlagMask left = FlagsChanged(t);
        for (size_t j = k + 1; j < b.instrs.size() && left; ++j) {
            const Instr& n = b.instrs[j];
            if (FlagsRead(n) & left & ~(FlagZ | FlagS)) readersOk = false;
            left = FlagMask(left & ~FlagsKilled(n));
        }
        if (!readersOk) continue;
        for (size_t j = k; j-- > 0;) {
            const Instr& p = b.instrs[j];
            RegEffects e = EffectsOf(p);
            bool writesR = false;
            for (const auto& d : e.defs) writesR |= PhysOf(f, d) == r;
            if (FlagsChanged(p)) {
                if (SetsZeroSignFromResult(p) && p.ops[0].IsReg() && PhysOf(f, p.ops[0].reg) == r &&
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

// The two-operand forms, whose source may be any register, memory or an
// immediate.
bool TakesImmediate(Op op) {
    Encoding e = FactsOf(op).encoding;
    return e == Encoding::EncMov || e == Encoding::EncAlu || e == Encoding::EncTest;
}

// The plain instructions whose read operands may be any register or memory:
// the two-operand forms and PUSH.
bool PlainForm(Op op) {
    return TakesImmediate(op) || FactsOf(op).encoding == Encoding::EncShortReg;
}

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
        // a read of a slot whose value a register holds reads the register,
        // and a constant it holds where an immediate may stand
        if (!in.byte)
            for (size_t i = 0; i < in.ops.size(); ++i) {
                if (!PlainForm(in.op) || !ReadsOperand(in, i) || WritesOperand(in, i) ||
                    !PrivateSlot(f, in.ops[i], key))
                    continue;
                auto it = slotIn.find(key);
                auto c = slotConst.find(key);
                if (it != slotIn.end())
                    in.ops[i] = Operand::P(it->second);
                else if (c != slotConst.end() && i == 1 && in.ops[0].IsReg() &&
                         TakesImmediate(in.op))
                    in.ops[i] = c->second;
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
        for (size_t i = 0; i < in.ops.size(); ++i) {
            if (!WritesOperand(in, i) || !PrivateSlot(f, in.ops[i], key)) continue;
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

// "op a, b; mov b, a" with a dead afterwards is "op b, a".
void CommuteIntoTarget(Function& f, Block& b) {
    for (size_t k = 0; k + 1 < b.instrs.size(); ++k) {
        Instr& op = b.instrs[k];
        Instr& mov = b.instrs[k + 1];
        const OpFacts& facts = FactsOf(op.op);
        if (!facts.Has(Commutative) || facts.form != Form::UpdateRead || op.byte ||
            mov.op != Op::Mov || mov.byte)
            continue;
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
        if (!TakesImmediate(next.op)) continue;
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

// Each load "mov r, m" whose register no later instruction reads on any
// path after the next one, offered with that next one to `fold`, which
// rewrites the pair and says which of the two goes (0 the load, 1 the
// other), or -1 to leave them.
template <typename Fold>
void FoldLoads(Function& f, Fold fold) {
    const auto live = FixedLiveAfter(f, true);
    for (size_t bi = 0; bi < f.blocks.size(); ++bi) {
        Block& b = f.blocks[bi];
        std::vector<size_t> done;
        for (size_t k = 0; k + 1 < b.instrs.size(); ++k) {
            Instr& mov = b.instrs[k];
            if (mov.op != Op::Mov || mov.isVolatile || !mov.ops[0].IsReg() ||
                mov.ops[1].kind != Operand::Mem ||
                (live[bi][k + 1] & Bit(PhysOf(f, mov.ops[0].reg))))
                continue;
            int gone = fold(mov, b.instrs[k + 1]);
            if (gone < 0) continue;
            done.push_back(k + size_t(gone));
            ++k;
        }
        for (auto it = done.rbegin(); it != done.rend(); ++it)
            b.instrs.erase(b.instrs.begin() + long(*it));
    }
}

// "mov r, m; op x, r" where nothing else reads r (a reload for one use):
// "op x, m", the load folded into the one operand of the pair that may be
// memory. A word load serves a byte use from its low byte; a byte load,
// which leaves r's high byte, serves no word use.
void ForwardLoads(Function& f) {
    FoldLoads(f, [&](const Instr& mov, Instr& next) {
        if (next.ops.size() != 2 || FactsOf(next.op).memory != MemoryRule::MemEither ||
            !next.ops[0].IsReg() || !next.ops[1].IsReg() || (mov.byte && !next.byte))
            return -1;
        Reg r = PhysOf(f, mov.ops[0].reg);
        if (PhysOf(f, next.ops[1].reg) != r || PhysOf(f, next.ops[0].reg) == r) return -1;
        int reads = 0;
        for (const auto& u : EffectsOf(next).uses) reads += PhysOf(f, u) == r;
        if (reads != 1) return -1;
        next.ops[1] = mov.ops[1];
        return 0;
    });
}

// "mov r, m; test r, r" where nothing else reads the value: "cmp m, 0",
// which sets the flags alike (CF and OF clear, the rest from the value) in
// one instruction, where no later instruction reads the register on any
// path.
void CompareInMemory(Function& f) {
    FoldLoads(f, [&](Instr& mov, const Instr& test) {
        if (test.op != Op::Test || test.byte != mov.byte ||
            !SameOperand(f, test.ops[0], mov.ops[0]) || !SameOperand(f, test.ops[1], mov.ops[0]))
            return -1;
        Instr cmp;
        cmp.op = Op::Cmp;
        cmp.byte = mov.byte;
        cmp.ops = {mov.ops[1], Operand::I(0)};
        mov = std::move(cmp);
        return 1;
    });
}

}  // namespace

void UseStringInstructions(Function& f) {
    for (auto& b : f.blocks)
        if (UseStringSteps(f, b)) DropRedundantTests(f, b);
}

void Peephole(Function& f) {
    for (auto& b : f.blocks) {
        DropRepeatedMoves(f, b);
        CommuteIntoTarget(f, b);
        ForwardCopies(f, b);
        DropRedundantTests(f, b);
        // zero by XOR where nothing reads the flags
        auto flagsLive = FlagsLiveAfter(b);
        const FlagMask xorChanges = FactsOf(Op::Xor).written | FactsOf(Op::Xor).undefined;
        for (size_t k = 0; k < b.instrs.size(); ++k) {
            Instr& in = b.instrs[k];
            if (in.op == Op::Mov && !in.byte && in.ops[0].IsReg() &&
                in.ops[1].kind == Operand::Immediate && in.ops[1].imm == 0 &&
                !(flagsLive[k] & xorChanges)) {
                in.op = Op::Xor;
                in.ops[1] = in.ops[0];
            }
            // adding or subtracting one by INC or DEC where nothing reads the
            // carry, which they keep
            if ((in.op == Op::Add || in.op == Op::Sub) && in.ops[1].kind == Operand::Immediate &&
                !(flagsLive[k] & FlagC)) {
                int32_t one = in.byte ? int8_t(in.ops[1].imm) : Word(in.ops[1].imm);
                if (one == 1 || one == -1) {
                    in.op = (one == 1) == (in.op == Op::Add) ? Op::Inc : Op::Dec;
                    in.ops.resize(1);
                }
            }
            // a TEST of a word by a mask: of the low byte when the mask is within
            // it and nothing reads the sign (2 or 3 bytes rather than 3 or 4),
            // else an AND with a short immediate when the register dies
            if (in.op == Op::Test && !in.byte && in.ops[0].IsReg() &&
                in.ops[1].kind == Operand::Immediate) {
                Reg r = PhysOf(f, in.ops[0].reg);
                int32_t mask = Word(in.ops[1].imm);
                if ((Bit(r) & ByteRegs) && (mask & ~0xFF) == 0 && !(flagsLive[k] & FlagS)) {
                    in.byte = true;
                } else if (r != Reg::AX && mask >= -128 && mask <= 127 && DeadAfter(f, b, k, r)) {
                    in.op = Op::And;
                }
            }
            // zero extension of a byte: clear the high byte
            if (in.op == Op::And && !in.byte && in.ops[0].IsReg() &&
                in.ops[1].kind == Operand::Immediate && in.ops[1].imm == 255 &&
                (Bit(PhysOf(f, in.ops[0].reg)) & ByteRegs) && !(flagsLive[k] & FlagsChanged(in))) {
                in.op = Op::ClearHigh;
                in.ops.resize(1);
            }
        }
    }
    ForwardLoads(f);
    CompareInMemory(f);
}

}  // namespace ir86
