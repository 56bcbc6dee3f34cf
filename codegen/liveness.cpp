#include "codegen/liveness.h"

#include <algorithm>
#include <set>

namespace ir86 {

bool Overlap(const Ranges& a, const Ranges& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].end <= b[j].start)
            ++i;
        else if (b[j].end <= a[i].start)
            ++j;
        else
            return true;
    }
    return false;
}

int FirstPosition(const Ranges& r) { return r.empty() ? 0 : r.front().start; }

Ranges Normalized(Ranges r) {
    std::sort(r.begin(), r.end(),
              [](const Segment& a, const Segment& b) { return a.start < b.start; });
    Ranges merged;
    for (const auto& s : r) {
        if (s.end <= s.start) continue;
        if (!merged.empty() && s.start <= merged.back().end)
            merged.back().end = std::max(merged.back().end, s.end);
        else
            merged.push_back(s);
    }
    return merged;
}

Ranges Union(const Ranges& a, const Ranges& b) {
    Ranges both = a;
    both.insert(both.end(), b.begin(), b.end());
    return Normalized(std::move(both));
}

std::vector<std::vector<int>> Successors(const Function& f) {
    std::vector<std::vector<int>> succ(f.blocks.size());
    for (size_t b = 0; b < f.blocks.size(); ++b)
        for (const auto& in : f.blocks[b].instrs)
            if (FactsOf(in.op).Has(Branch))
                for (const auto& o : in.ops)
                    if (o.kind == Operand::Block &&
                        std::find(succ[b].begin(), succ[b].end(), o.block) == succ[b].end())
                        succ[b].push_back(o.block);
    return succ;
}

Writes::Writes(const Function& f, int n) : at(n) {
    int j = 0;
    for (const auto& b : f.blocks)
        for (const auto& in : b.instrs) {
            int pos = 2 * j + 1;
            for (const auto& d : EffectsOf(in).defs)
                if (d.IsVirtual()) at[d.v].push_back(pos);
            if (in.op == Op::Mov && !in.byte && in.ops[0].IsReg() && in.ops[1].IsReg() &&
                in.ops[0].reg.IsVirtual() && in.ops[1].reg.IsVirtual())
                copies[pos] = {in.ops[0].reg.v, in.ops[1].reg.v};
            ++j;
        }
}

bool Writes::WrittenWithin(int v, int start, int end) const {
    auto it = std::upper_bound(at[v].begin(), at[v].end(), start);
    return it != at[v].end() && *it < end;
}

bool Writes::EqualWhereBothLive(const Ranges& ra, const Ranges& rb, int a, int b) const {
    return EqualWhereBothLive(ra, rb, [&](int v) { return v == a ? 0 : v == b ? 1 : -1; }, {a, b});
}

bool Writes::EqualWhereBothLive(const Ranges& ra, const Ranges& rb,
                                const std::function<int(int)>& side,
                                const std::vector<int>& members) const {
    size_t i = 0, k = 0;
    while (i < ra.size() && k < rb.size()) {
        int start = std::max(ra[i].start, rb[k].start);
        int end = std::min(ra[i].end, rb[k].end);
        if (start < end) {
            auto c = copies.find(start);
            if (c == copies.end()) return false;
            int d = side(c->second.first), src = side(c->second.second);
            if (d < 0 || src < 0 || d == src) return false;
            for (int v : members)
                if (WrittenWithin(v, start, end)) return false;
        }
        if (ra[i].end < rb[k].end)
            ++i;
        else
            ++k;
    }
    return true;
}

void RegisterAccess(const Function& f, const Instr& in, std::vector<int>& uses,
                    std::vector<int>& defs) {
    int n = int(f.vregs.size());
    auto id = [&](const RegRef& r) {
        return r.IsVirtual() ? r.v : n + int(r.p);
    };
    RegEffects e = EffectsOf(in);
    for (const auto& r : e.uses) uses.push_back(id(r));
    for (const auto& r : e.defs) defs.push_back(id(r));
}

std::vector<Ranges> LiveRanges(const Function& f, int count, const AccessFn& access) {
    size_t nb = f.blocks.size();
    auto succ = Successors(f);
    std::vector<int> first(nb);
    int pos = 0;
    for (size_t b = 0; b < nb; ++b) {
        first[b] = pos;
        pos += int(f.blocks[b].instrs.size());
    }
    // per-block gen/kill
    std::vector<std::vector<char>> gen(nb, std::vector<char>(count)),
        kill(nb, std::vector<char>(count));
    std::vector<int> uses, defs;
    for (size_t b = 0; b < nb; ++b) {
        for (const auto& in : f.blocks[b].instrs) {
            uses.clear();
            defs.clear();
            access(in, uses, defs);
            for (int u : uses)
                if (!kill[b][u]) gen[b][u] = 1;
            for (int d : defs) kill[b][d] = 1;
        }
    }
    std::vector<std::vector<char>> liveIn(nb, std::vector<char>(count)),
        liveOut(nb, std::vector<char>(count));
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t b = nb; b-- > 0;) {
            for (int s : succ[b])
                for (int i = 0; i < count; ++i)
                    if (liveIn[s][i] && !liveOut[b][i]) {
                        liveOut[b][i] = 1;
                        changed = true;
                    }
            for (int i = 0; i < count; ++i) {
                char in = gen[b][i] || (liveOut[b][i] && !kill[b][i]);
                if (in && !liveIn[b][i]) {
                    liveIn[b][i] = 1;
                    changed = true;
                }
            }
        }
    }
    std::vector<Ranges> ranges(count);
    std::vector<int> openEnd(count, -1);
    for (size_t b = 0; b < nb; ++b) {
        const auto& instrs = f.blocks[b].instrs;
        int start = 2 * first[b];
        int end = 2 * (first[b] + int(instrs.size()));
        std::fill(openEnd.begin(), openEnd.end(), -1);
        for (int i = 0; i < count; ++i)
            if (liveOut[b][i]) openEnd[i] = end;
        for (size_t k = instrs.size(); k-- > 0;) {
            int j = first[b] + int(k);
            uses.clear();
            defs.clear();
            access(instrs[k], uses, defs);
            for (int d : defs) {
                if (openEnd[d] >= 0) {
                    ranges[d].push_back({2 * j + 1, openEnd[d]});
                    openEnd[d] = -1;
                } else {
                    ranges[d].push_back({2 * j + 1, 2 * j + 2});
                }
            }
            for (int u : uses)
                if (openEnd[u] < 0) openEnd[u] = 2 * j + 1;
        }
        for (int i = 0; i < count; ++i)
            if (openEnd[i] >= 0 && openEnd[i] > start) ranges[i].push_back({start, openEnd[i]});
    }
    for (auto& r : ranges) r = Normalized(std::move(r));
    return ranges;
}

std::vector<double> LoopWeights(const Function& f) {
    size_t nb = f.blocks.size();
    std::vector<int> depth(nb, 0);
    auto succ = Successors(f);
    for (size_t b = 0; b < nb; ++b)
        for (int s : succ[b])
            if (size_t(s) <= b)
                for (size_t k = size_t(s); k <= b; ++k) ++depth[k];
    std::vector<double> w(nb);
    for (size_t b = 0; b < nb; ++b) w[b] = double(1 << (3 * std::min(depth[b], 4)));
    return w;
}

Reg PhysOf(const Function& f, const RegRef& r) { return r.IsVirtual() ? f.assignment[r.v] : r.p; }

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

}  // namespace ir86
