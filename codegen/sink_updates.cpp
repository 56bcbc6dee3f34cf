#include "codegen/sink_updates.h"

namespace ir86 {

namespace {

bool IsVirtualReg(const Operand& o) { return o.IsReg() && o.reg.IsVirtual(); }

// An update of t by constants alone, with no register of its own.
bool UpdatesByConstants(const Instr& in, int t, bool byte) {
    const OpFacts& facts = FactsOf(in.op);
    if (facts.form != Form::UpdateRead || facts.uses || facts.defs || in.byte != byte ||
        !in.implicitUses.empty() || !in.implicitDefs.empty() || in.ops.empty())
        return false;
    if (!IsVirtualReg(in.ops[0]) || in.ops[0].reg.v != t) return false;
    for (size_t i = 1; i < in.ops.size(); ++i)
        if (!in.ops[i].IsConst()) return false;
    return true;
}

bool Mentions(const RegEffects& e, int v, bool inDefs) {
    for (const auto& r : inDefs ? e.defs : e.uses)
        if (r.IsVirtual() && r.v == v) return true;
    return false;
}

void SinkInBlock(Block& b) {
    auto& instrs = b.instrs;
    for (size_t k = 0; k < instrs.size(); ++k) {
        const Instr& mov = instrs[k];
        if (mov.op != Op::Mov || !IsVirtualReg(mov.ops[0]) || !IsVirtualReg(mov.ops[1])) continue;
        int t = mov.ops[0].reg.v, s = mov.ops[1].reg.v;
        if (t == s) continue;
        size_t end = k + 1;  // the chain is [k, end)
        while (end < instrs.size() && UpdatesByConstants(instrs[end], t, mov.byte)) ++end;
        if (end == k + 1) continue;
        // what the chain may move below: no flags read or changed (the
        // chain's own stay what later instructions see), no write of s, no
        // mention of t, no jump
        size_t lastRead = 0;
        for (size_t j = end; j < instrs.size(); ++j) {
            const Instr& in = instrs[j];
            if (FactsOf(in.op).Has(Branch) || FlagsRead(in) || FlagsChanged(in)) break;
            RegEffects e = EffectsOf(in);
            if (Mentions(e, t, false) || Mentions(e, t, true) || Mentions(e, s, true)) break;
            if (Mentions(e, s, false)) lastRead = j;
        }
        if (lastRead == 0) continue;
        std::vector<Instr> chain(instrs.begin() + long(k), instrs.begin() + long(end));
        instrs.erase(instrs.begin() + long(k), instrs.begin() + long(end));
        size_t at = lastRead + 1 - chain.size();
        instrs.insert(instrs.begin() + long(at), chain.begin(), chain.end());
        --k;  // the instruction now at k is one the chain went past
    }
}

}  // namespace

void SinkUpdates(Function& f) {
    for (auto& b : f.blocks) SinkInBlock(b);
}

}  // namespace ir86
