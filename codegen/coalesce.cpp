#include "codegen/coalesce.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

#include "codegen/cleanup.h"
#include "codegen/liveness.h"
#include "codegen/regalloc.h"

namespace ir86 {

namespace {

bool IsVirtualCopy(const Instr& in) {
    return in.op == Op::Mov && !in.byte && in.ops[0].IsReg() && in.ops[1].IsReg() &&
           in.ops[0].reg.IsVirtual() && in.ops[1].reg.IsVirtual() &&
           in.ops[0].reg.v != in.ops[1].reg.v;
}

struct Copy {
    int destination, source;
    double weight;
};

class Classes {
  public:
    Classes(const Function& f, std::vector<Ranges> ranges)
        : ranges_(std::move(ranges)),
          n_(int(f.vregs.size())),
          parent_(n_),
          members_(n_),
          allowed_(n_),
          writes_(f, n_) {
        std::iota(parent_.begin(), parent_.end(), 0);
        for (int v = 0; v < n_; ++v) members_[v] = {v};
        for (int v = 0; v < n_; ++v) allowed_[v] = f.vregs[v].allowed;
    }

    int Find(int v) {
        while (parent_[v] != v) v = parent_[v] = parent_[parent_[v]];
        return v;
    }

    // Joins the classes of a and b when no point holds both different values, some register
    // both may take remains, and the joined range does not lose the last
    // register that the fixed uses left one of them.
    bool Join(int a, int b) {
        a = Find(a);
        b = Find(b);
        if (a == b) return true;
        RegMask mask = allowed_[a] & allowed_[b];
        if (!mask) return false;
        // two values that meet only where one is a copy of the other join
        // too (a loop's next value that also leaves the loop)
        if (Overlap(ranges_[a], ranges_[b]) && !EqualWhereBothLive(a, b)) return false;
        Ranges joined = Union(ranges_[a], ranges_[b]);
        if (!Room(joined, mask) && (Room(ranges_[a], allowed_[a]) || Room(ranges_[b], allowed_[b])))
            return false;
        parent_[b] = a;
        members_[a].insert(members_[a].end(), members_[b].begin(), members_[b].end());
        members_[b].clear();
        ranges_[a] = std::move(joined);
        ranges_[b].clear();
        allowed_[a] = mask;
        return true;
    }

    RegMask Allowed(int v) { return allowed_[Find(v)]; }

  private:
    // Whether classes a and b hold the same value wherever both are live
    // (the allocator's test of two values, made for classes).
    bool EqualWhereBothLive(int a, int b) {
        std::vector<int> both = members_[a];
        both.insert(both.end(), members_[b].begin(), members_[b].end());
        auto side = [&](int v) {
            int c = Find(v);
            return c == a ? 0 : c == b ? 1 : -1;
        };
        return writes_.EqualWhereBothLive(ranges_[a], ranges_[b], side, both);
    }

    // whether a register of mask is free of fixed uses over r
    bool Room(const Ranges& r, RegMask mask) const {
        for (int p = 0; p < RegCount; ++p)
            if ((mask & Bit(Reg(p))) && !Overlap(r, ranges_[n_ + p])) return true;
        return false;
    }

    std::vector<Ranges> ranges_;  // per class representative; fixed registers after n_
    int n_;
    std::vector<int> parent_;
    std::vector<std::vector<int>> members_;
    std::vector<RegMask> allowed_;
    Writes writes_;
};

// What the final code costs where it runs: each instruction by how often
// its block runs, a memory operand as three more (its address and its bus
// cycles cost about what three register operations do).
double RunCost(const Function& f) {
    std::vector<double> often = LoopWeights(f);
    double cost = 0;
    for (size_t b = 0; b < f.blocks.size(); ++b)
        for (const auto& in : f.blocks[b].instrs) cost += often[b] * (1 + 3 * MemoryOperands(in));
    return cost;
}

// Allocation and the peephole on a copy of f, and what the result costs.
struct Allocation {
    Function f;
    std::set<int> spilled;
    double cost;
};

Allocation Allocate(Function f) {
    std::set<int> spilled = AllocateRegisters(f);
    Peephole(f);
    double cost = RunCost(f);
    return {std::move(f), std::move(spilled), cost};
}

void Rename(RegRef& r, Classes& classes) {
    if (r.IsVirtual()) r.v = classes.Find(r.v);
}

}  // namespace

std::vector<int> CoalesceCopies(Function& f, const std::set<int>& apart) {
    int n = int(f.vregs.size());
    auto ranges =
        LiveRanges(f, n + RegCount, [&](const Instr& in, std::vector<int>& u, std::vector<int>& d) {
            RegisterAccess(f, in, u, d);
        });
    std::vector<double> often = LoopWeights(f);
    std::vector<Copy> copies;
    for (size_t b = 0; b < f.blocks.size(); ++b)
        for (const auto& in : f.blocks[b].instrs)
            if (IsVirtualCopy(in) && !apart.count(in.ops[0].reg.v) && !apart.count(in.ops[1].reg.v))
                copies.push_back({in.ops[0].reg.v, in.ops[1].reg.v, often[b]});
    std::vector<int> classOf(n);
    std::iota(classOf.begin(), classOf.end(), 0);
    if (copies.empty()) return classOf;
    // the copies that run most often first: where two joins exclude each
    // other, the one kept saves the most
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Copy& x, const Copy& y) { return x.weight > y.weight; });
    Classes classes(f, std::move(ranges));
    bool joined = false;
    for (const auto& c : copies) joined |= classes.Join(c.destination, c.source);
    if (!joined) return classOf;
    for (int v = 0; v < n; ++v) {
        f.vregs[v].allowed = classes.Allowed(v);
        classOf[v] = classes.Find(v);
    }
    for (auto& b : f.blocks) {
        std::vector<Instr> kept;
        kept.reserve(b.instrs.size());
        for (auto& in : b.instrs) {
            for (auto& o : in.ops) {
                if (o.IsReg()) Rename(o.reg, classes);
                if (o.kind == Operand::Mem) {
                    Rename(o.mem.base, classes);
                    Rename(o.mem.index, classes);
                }
            }
            bool selfCopy = in.op == Op::Mov && in.ops[0].IsReg() && in.ops[1].IsReg() &&
                            in.ops[0].reg.IsVirtual() && in.ops[0].reg.v == in.ops[1].reg.v &&
                            !in.isVolatile;
            if (!selfCopy) kept.push_back(std::move(in));
        }
        b.instrs = std::move(kept);
    }
    return classOf;
}

void AllocateWithCoalescing(Function& f) {
    std::vector<Allocation> tries;
    std::string failure;
    auto attempt = [&](Function g) -> const Allocation* {
        try {
            tries.push_back(Allocate(std::move(g)));
            return &tries.back();
        } catch (const std::runtime_error& e) {
            // one try's ranges may leave a reload no register; another's may not
            if (failure.empty()) failure = e.what();
            return nullptr;
        }
    };
    attempt(f);
    std::set<int> apart;
    for (int round = 0; round < 3; ++round) {
        Function joined = f;
        std::vector<int> classOf = CoalesceCopies(joined, apart);
        const Allocation* tried = attempt(std::move(joined));
        if (!tried) break;
        std::vector<int> members(classOf.size(), 0);
        for (int c : classOf) ++members[c];
        size_t before = apart.size();
        for (int v = 0; v < int(classOf.size()); ++v)
            if (members[classOf[v]] > 1 && tried->spilled.count(classOf[v])) apart.insert(v);
        if (apart.size() == before) break;
    }
    if (tries.empty()) throw std::runtime_error(failure);
    auto best =
        std::min_element(tries.begin(), tries.end(),
                         [](const Allocation& x, const Allocation& y) { return x.cost < y.cost; });
    f = std::move(best->f);
}

}  // namespace ir86
