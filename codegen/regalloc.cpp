#include "codegen/regalloc.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

#include "codegen/liveness.h"

namespace ir86 {

namespace {

struct Occupancy {
    // segments held by a register, with their owner (-1: fixed)
    // start -> (end, owner); segments of values known equal may overlap
    std::multimap<int, std::pair<int, int>> segs;
    int longest = 0;
    void Conflicts(const Ranges& r, std::set<int>& owners, bool& fixed) const {
        for (const auto& s : r) {
            auto it = segs.lower_bound(s.start - longest);
            for (; it != segs.end() && it->first < s.end; ++it) {
                if (it->second.first <= s.start) continue;
                if (it->second.second < 0)
                    fixed = true;
                else
                    owners.insert(it->second.second);
            }
        }
    }
    void Add(const Ranges& r, int owner) {
        for (const auto& s : r) {
            segs.insert({s.start, {s.end, owner}});
            longest = std::max(longest, s.end - s.start);
        }
    }
    void Remove(int owner) {
        for (auto it = segs.begin(); it != segs.end();)
            it = it->second.second == owner ? segs.erase(it) : std::next(it);
    }
};

class Allocator {
  public:
    explicit Allocator(Function& f) : f_(f) {}

    // the values that went to memory, in the numbering before allocation
    // (the temporaries of reloads come after it and never spill)
    const std::set<int>& Spilled() const { return spilled_; }

    void Run() {
        PreSpillArguments();
        for (int round = 0; round < 16; ++round) {
            std::vector<int> spilled = AllocateOnce();
            if (spilled.empty()) return;
            spilled_.insert(spilled.begin(), spilled.end());
            Spill(spilled);
        }
        throw std::runtime_error("register allocation did not settle");
    }

  private:
    // An argument read once or twice, outside loops, stays in its incoming slot: its uses
    // become memory operands (or short reloads) instead of a register held
    // from the entry.
    void PreSpillArguments() {
        int n = int(f_.vregs.size());
        std::vector<int> defs(n, 0);
        std::vector<double> uses(n, 0);  // a read in a loop counts as eight
        std::vector<char> fromArgument(n, 0);
        std::vector<double> often = LoopWeights(f_);
        for (size_t bi = 0; bi < f_.blocks.size(); ++bi)
            for (const auto& in : f_.blocks[bi].instrs) {
                RegEffects e = EffectsOf(in);
                for (const auto& u : e.uses)
                    if (u.IsVirtual()) uses[u.v] += often[bi];
                for (const auto& d : e.defs)
                    if (d.IsVirtual()) {
                        ++defs[d.v];
                        fromArgument[d.v] =
                            in.op == Op::Mov && !in.byte && in.ops[1].kind == Operand::Mem &&
                            in.ops[1].mem.frame >= 0 && f_.frame[in.ops[1].mem.frame].incoming &&
                            !f_.frame[in.ops[1].mem.frame].addressed;
                    }
            }
        std::vector<int> chosen;
        for (int v = 0; v < n; ++v)
            if (defs[v] == 1 && fromArgument[v] && uses[v] <= 2) chosen.push_back(v);
        if (!chosen.empty()) Spill(chosen);
        spilled_.insert(chosen.begin(), chosen.end());
    }

    std::vector<int> AllocateOnce() {
        int n = int(f_.vregs.size());
        auto ranges = LiveRanges(f_, n + RegCount,
                                 [&](const Instr& in, std::vector<int>& u, std::vector<int>& d) {
                                     RegisterAccess(f_, in, u, d);
                                 });
        std::vector<Occupancy> occ(RegCount);
        for (int r = 0; r < RegCount; ++r) occ[r].Add(ranges[n + r], -1);
        // hints from copies
        std::vector<std::vector<int>> hints(n);
        std::vector<RegMask> physHint(n, 0);
        // uses weighed by how often they run: eight times for each loop
        // around them
        std::vector<double> uses(n, 0);
        std::vector<double> often = LoopWeights(f_);
        for (size_t bi = 0; bi < f_.blocks.size(); ++bi)
            for (const auto& in : f_.blocks[bi].instrs) {
                double w = often[bi];
                for (const auto& o : in.ops) {
                    if (o.IsReg() && o.reg.IsVirtual()) uses[o.reg.v] += w;
                    if (o.kind == Operand::Mem) {
                        if (o.mem.base.IsVirtual()) uses[o.mem.base.v] += w;
                        if (o.mem.index.IsVirtual()) uses[o.mem.index.v] += w;
                    }
                }
                if (in.op != Op::Mov || !in.ops[0].IsReg() || !in.ops[1].IsReg()) continue;
                const RegRef &a = in.ops[0].reg, &c = in.ops[1].reg;
                if (a.IsVirtual() && c.IsVirtual()) {
                    hints[a.v].push_back(c.v);
                    hints[c.v].push_back(a.v);
                } else if (a.IsVirtual()) {
                    physHint[a.v] |= Bit(c.p);
                } else if (c.IsVirtual()) {
                    physHint[c.v] |= Bit(a.p);
                }
            }
        // values that are copies of one another never differ while both live
        std::vector<int> defCount(n, 0), copyOf(n, -1);
        for (const auto& b : f_.blocks)
            for (const auto& in : b.instrs) {
                RegEffects e = EffectsOf(in);
                for (const auto& d : e.defs)
                    if (d.IsVirtual()) {
                        ++defCount[d.v];
                        bool copy = in.op == Op::Mov && !in.byte && in.ops[1].IsReg() &&
                                    in.ops[1].reg.IsVirtual();
                        copyOf[d.v] = copy ? in.ops[1].reg.v : -1;
                    }
            }
        std::vector<int> root(n);
        for (int v = 0; v < n; ++v) {
            int r = v;
            for (int guard = 0;
                 guard < 64 && defCount[r] == 1 && copyOf[r] >= 0 && defCount[copyOf[r]] == 1;
                 ++guard)
                r = copyOf[r];
            root[v] = defCount[v] == 1 && defCount[r] == 1 ? r : -1 - v;
        }
        Writes writes(f_, n);
        auto dropEqual = [&](int v, std::set<int>& owners) {
            for (auto it = owners.begin(); it != owners.end();) {
                bool equal = root[*it] == root[v] ||
                             writes.EqualWhereBothLive(ranges[v], ranges[*it], v, *it);
                it = equal ? owners.erase(it) : std::next(it);
            }
        };
        // whether r holds nothing of v's range but values equal to it
        auto isFree = [&](Reg r, int v) {
            std::set<int> owners;
            bool fixed = false;
            occ[int(r)].Conflicts(ranges[v], owners, fixed);
            dropEqual(v, owners);
            return !fixed && owners.empty();
        };
        std::vector<int> order;
        for (int v = 0; v < n; ++v)
            if (!ranges[v].empty()) order.push_back(v);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return FirstPosition(ranges[a]) < FirstPosition(ranges[b]);
        });
        f_.assignment.assign(n, Reg::None);
        std::vector<char> spilledFlag(n, 0);
        std::vector<int> spilled;
        auto weight = [&](int v) {
            int len = 0;
            for (const auto& s : ranges[v]) len += s.end - s.start;
            return (uses[v] + 1) / double(len + 1);
        };
        // the free registers first, in the order arguments arrive in them,
        // then the ones a function must save before it uses them
        static const Reg preference[] = {ArgumentRegs[0], ArgumentRegs[1], ArgumentRegs[2],
                                         ArgumentRegs[3], CalleeSaved[0],  CalleeSaved[1]};
        static_assert(ArgumentRegCount == 4 && std::size(CalleeSaved) == 2);
        for (int v : order) {
            RegMask allowed = f_.vregs[v].allowed;
            std::vector<Reg> candidates;
            for (Reg r : preference)
                if ((allowed & Bit(r)) && (physHint[v] & Bit(r))) candidates.push_back(r);
            for (int h : hints[v])
                if (f_.assignment[h] != Reg::None && (allowed & Bit(f_.assignment[h])))
                    candidates.push_back(f_.assignment[h]);
            for (Reg r : preference)
                if (allowed & Bit(r)) candidates.push_back(r);
            Reg chosen = Reg::None;
            for (Reg r : candidates)
                if (isFree(r, v)) {
                    chosen = r;
                    break;
                }
            if (chosen == Reg::None) {
                // evict cheaper ranges when that frees a register
                bool mustHave = unspillable_.count(v) > 0;
                double best = mustHave ? 1e30 : weight(v);
                std::set<int> bestOwners;
                for (Reg r : preference) {
                    if (!(allowed & Bit(r))) continue;
                    std::set<int> owners;
                    bool fixed = false;
                    occ[int(r)].Conflicts(ranges[v], owners, fixed);
                    dropEqual(v, owners);
                    if (fixed) continue;
                    double w = 0;
                    bool ok = true;
                    for (int o : owners) {
                        if (unspillable_.count(o)) ok = false;
                        w = std::max(w, weight(o));
                    }
                    if (ok && w < best) {
                        best = w;
                        chosen = r;
                        bestOwners = owners;
                    }
                }
                if (chosen != Reg::None) {
                    for (int o : bestOwners) {
                        occ[int(chosen)].Remove(o);
                        f_.assignment[o] = Reg::None;
                        // an evicted range that another register holds
                        // whole moves there rather than to memory
                        Reg other = Reg::None;
                        for (Reg r : preference)
                            if (r != chosen && (f_.vregs[o].allowed & Bit(r)) && isFree(r, o)) {
                                other = r;
                                break;
                            }
                        if (other != Reg::None) {
                            f_.assignment[o] = other;
                            occ[int(other)].Add(ranges[o], o);
                            continue;
                        }
                        spilledFlag[o] = 1;
                        spilled.push_back(o);
                    }
                }
            }
            if (chosen == Reg::None) {
                if (unspillable_.count(v))
                    throw std::runtime_error("no register left for a reload");
                spilledFlag[v] = 1;
                spilled.push_back(v);
                continue;
            }
            f_.assignment[v] = chosen;
            occ[int(chosen)].Add(ranges[v], v);
        }
        return spilled;
    }

    void Spill(const std::vector<int>& spilled) {
        std::map<int, int> slotOf;
        for (int v : spilled) {
            // an argument read once from its incoming slot stays there
            int defs = 0;
            const Instr* onlyDef = nullptr;
            for (auto& b : f_.blocks)
                for (auto& in : b.instrs) {
                    RegEffects e = EffectsOf(in);
                    for (const auto& d : e.defs)
                        if (d.v == v) {
                            ++defs;
                            onlyDef = &in;
                        }
                }
            if (defs == 1 && onlyDef->op == Op::Mov && onlyDef->ops[1].kind == Operand::Mem &&
                onlyDef->ops[1].mem.frame >= 0 && f_.frame[onlyDef->ops[1].mem.frame].incoming &&
                !onlyDef->ops[1].mem.base.IsSet() && !onlyDef->ops[1].mem.index.IsSet() &&
                !onlyDef->byte) {
                slotOf[v] = -1;
                incomingOf_[v] = onlyDef->ops[1].mem;
                continue;
            }
            FrameObject fo;
            fo.size = 2;
            fo.spill = true;
            slotOf[v] = int(f_.frame.size());
            f_.frame.push_back(fo);
        }
        auto slotMemory = [&](int v) {
            if (slotOf[v] < 0) return incomingOf_[v];
            Memory m;
            m.frame = slotOf[v];
            return m;
        };
        auto refersTo = [&](const Instr& in, int v) {
            for (const auto& o : in.ops) {
                if (o.IsReg() && o.reg.v == v) return true;
                if (o.kind == Operand::Mem && (o.mem.base.v == v || o.mem.index.v == v))
                    return true;
            }
            return false;
        };
        // an instruction with fixed registers of its own ends a chain
        auto chainable = [&](const Instr& in) {
            const OpFacts& facts = FactsOf(in.op);
            if (facts.uses || facts.defs) return false;
            RegEffects e = EffectsOf(in);
            for (const auto& d : e.defs)
                if (!d.IsVirtual()) return false;
            return true;
        };
        auto move = [](Operand d, Operand s) {
            return MakeMov(d, s);
        };
        for (auto& b : f_.blocks) {
            std::vector<Instr> out;
            // a spilled value used by consecutive simple instructions stays in
            // one temporary across them: one reload, one store
            struct Open {
                int temp;
                bool dirty;
            };
            std::map<int, Open> open;
            auto& instrs = b.instrs;
            for (size_t k = 0; k < instrs.size(); ++k) {
                Instr& in = instrs[k];
                // the argument's own load goes away
                if (in.op == Op::Mov && in.ops[0].IsReg() && in.ops[0].reg.IsVirtual() &&
                    slotOf.count(in.ops[0].reg.v) && slotOf[in.ops[0].reg.v] < 0)
                    continue;
                RegEffects e = EffectsOf(in);
                std::vector<Instr> before, after;
                std::set<int> touched;
                auto tempFor = [&](int v) {
                    touched.insert(v);
                    auto it = open.find(v);
                    if (it != open.end()) return it->second.temp;
                    int t = f_.NewVReg(f_.vregs[v].allowed);
                    unspillable_.insert(t);
                    open[v] = {t, false};
                    bool used = false;
                    for (const auto& u : e.uses) used |= u.v == v;
                    if (used) before.push_back(move(Operand::V(t), Operand::M(slotMemory(v))));
                    return t;
                };
                bool nextChains =
                    k + 1 < instrs.size() && chainable(in) && chainable(instrs[k + 1]);
                for (size_t i = 0; i < in.ops.size(); ++i) {
                    Operand& o = in.ops[i];
                    if (o.kind == Operand::Mem) {
                        if (o.mem.base.IsVirtual() && slotOf.count(o.mem.base.v))
                            o.mem.base = RegRef::Virt(tempFor(o.mem.base.v));
                        if (o.mem.index.IsVirtual() && slotOf.count(o.mem.index.v))
                            o.mem.index = RegRef::Virt(tempFor(o.mem.index.v));
                        continue;
                    }
                    if (!o.IsReg() || !o.reg.IsVirtual() || !slotOf.count(o.reg.v)) continue;
                    int v = o.reg.v;
                    // one memory operand per instruction, or per pair of a
                    // conditional move; an interrupt's are moved one by one
                    MemoryRule rule = FactsOf(in.op).memory;
                    bool memoryFree =
                        rule == MemoryRule::MemAll ||
                        (rule == MemoryRule::MemOfPair ? in.ops[i ^ 1].kind != Operand::Mem
                                                       : MemoryOperands(in) == 0);
                    bool memoryOk = MemoryAllowed(in, i) && memoryFree && !open.count(v);
                    // a spilled value read twice by one instruction goes through a register
                    int occurrences = 0;
                    for (const auto& p : in.ops) occurrences += p.IsReg() && p.reg.v == v;
                    if (occurrences > 1) memoryOk = false;
                    if (nextChains && refersTo(instrs[k + 1], v)) memoryOk = false;
                    if (memoryOk)
                        o = Operand::M(slotMemory(v));
                    else
                        o = Operand::V(tempFor(v));
                }
                for (int v : touched) {
                    bool defined = false;
                    for (const auto& d : e.defs) defined |= d.v == v;
                    open[v].dirty |= defined;
                }
                // close the chains that do not go on
                for (auto it = open.begin(); it != open.end();) {
                    int v = it->first;
                    bool goesOn = nextChains && refersTo(instrs[k + 1], v) && touched.count(v);
                    if (goesOn) {
                        ++it;
                        continue;
                    }
                    if (it->second.dirty)
                        after.push_back(
                            move(Operand::M(slotMemory(v)), Operand::V(it->second.temp)));
                    it = open.erase(it);
                }
                for (auto& x : before) out.push_back(std::move(x));
                out.push_back(std::move(in));
                for (auto& x : after) out.push_back(std::move(x));
            }
            b.instrs = std::move(out);
        }
    }

    Function& f_;
    std::set<int> spilled_;
    std::set<int> unspillable_;
    std::map<int, Memory> incomingOf_;
};

}  // namespace

std::set<int> AllocateRegisters(Function& f) {
    Allocator a(f);
    a.Run();
    f.usedCalleeSaved = 0;
    for (const auto& b : f.blocks)
        for (const auto& in : b.instrs) {
            RegEffects e = EffectsOf(in);
            for (const auto& d : e.defs) {
                Reg r = PhysOf(f, d);
                if (r != Reg::None && (Bit(r) & CalleeSavedMask)) f.usedCalleeSaved |= Bit(r);
            }
        }
    return a.Spilled();
}

}  // namespace ir86
