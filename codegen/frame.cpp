#include "codegen/frame.h"

#include <algorithm>

#include "codegen/liveness.h"

namespace ir86 {

namespace {

// Positions where each object may hold a value: spill slots from their
// stores and loads; locals from their lifetime markers (or everywhere).
std::vector<Ranges> Hulls(const Function& f) {
    int n = int(f.frame.size());
    int total = 0;
    for (const auto& b : f.blocks) total += int(b.instrs.size());
    std::vector<Ranges> hull(n, Ranges{Segment{0, 2 * total + 2}});
    // spill slots: a liveness run with memory accesses as ids
    auto slots =
        LiveRanges(f, n, [&](const Instr& in, std::vector<int>& uses, std::vector<int>& defs) {
            for (size_t i = 0; i < in.ops.size(); ++i) {
                const Operand& o = in.ops[i];
                if (o.kind != Operand::Mem || o.mem.frame < 0 || !f.frame[o.mem.frame].spill)
                    continue;
                if (ReadsOperand(in, i)) uses.push_back(o.mem.frame);
                if (WritesOperand(in, i)) defs.push_back(o.mem.frame);
            }
        });
    // locals with markers: forward dataflow of "started"
    size_t nb = f.blocks.size();
    auto succ = Successors(f);
    std::vector<char> marked(n, 0);
    for (const auto& b : f.blocks)
        for (const auto& in : b.instrs)
            if (in.op == Op::LifetimeStart) marked[in.ops[0].imm] = 1;
    std::vector<std::vector<char>> startedIn(nb, std::vector<char>(n, 0));
    auto transfer = [&](size_t b, std::vector<char> state) {
        for (const auto& in : f.blocks[b].instrs) {
            if (in.op == Op::LifetimeStart) state[in.ops[0].imm] = 1;
            if (in.op == Op::LifetimeEnd) state[in.ops[0].imm] = 0;
        }
        return state;
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t b = 0; b < nb; ++b) {
            auto out = transfer(b, startedIn[b]);
            for (int s : succ[b])
                for (int i = 0; i < n; ++i)
                    if (out[i] && !startedIn[s][i]) {
                        startedIn[s][i] = 1;
                        changed = true;
                    }
        }
    }
    std::vector<int> lo(n, 1 << 30), hi(n, -1);
    int pos = 0;
    for (size_t b = 0; b < nb; ++b) {
        auto state = startedIn[b];
        for (const auto& in : f.blocks[b].instrs) {
            if (in.op == Op::LifetimeStart) state[in.ops[0].imm] = 1;
            for (int i = 0; i < n; ++i)
                if (state[i]) {
                    lo[i] = std::min(lo[i], 2 * pos);
                    hi[i] = std::max(hi[i], 2 * pos + 2);
                }
            if (in.op == Op::LifetimeEnd) state[in.ops[0].imm] = 0;
            ++pos;
        }
    }
    for (int i = 0; i < n; ++i) {
        if (f.frame[i].spill)
            hull[i] = slots[i];  // the slot's own live segments
        else if (marked[i])
            hull[i] = hi[i] < 0 ? Ranges{} : Ranges{Segment{lo[i], hi[i]}};
    }
    return hull;
}

// A whole spill slot with nothing else in the operand.
int SpillSlot(const Function& f, const Operand& o) {
    if (o.kind != Operand::Mem || o.mem.frame < 0 || o.mem.disp != 0 || o.mem.base.IsSet() ||
        o.mem.index.IsSet() || !o.mem.symbol.empty() || !f.frame[o.mem.frame].spill)
        return -1;
    return o.mem.frame;
}

// "mov r, [a]; mov [b], r": a spill slot copied into another.
bool SlotCopy(const Function& f, const Instr& load, const Instr& store, int& a, int& b, Reg& r) {
    if (load.op != Op::Mov || store.op != Op::Mov || load.byte || store.byte ||
        !load.ops[0].IsReg() || !store.ops[1].IsReg())
        return false;
    a = SpillSlot(f, load.ops[1]);
    b = SpillSlot(f, store.ops[0]);
    r = PhysOf(f, load.ops[0].reg);
    return a >= 0 && b >= 0 && r == PhysOf(f, store.ops[1].reg);
}

// A spill slot copied into one whose life does not overlap its own (a phi's
// value and the value it takes next time round, both spilled) becomes that
// one, so that the copy's store, and its load where nothing else reads the
// register, go.
void MergeCopiedSlots(Function& f) {
    auto hull = Hulls(f);
    int n = int(f.frame.size());
    std::vector<int> into(n);
    for (int i = 0; i < n; ++i) into[i] = i;
    auto find = [&](int i) {
        while (into[i] != i) i = into[i];
        return i;
    };
    bool merged = false;
    for (auto& blk : f.blocks)
        for (size_t k = 0; k + 1 < blk.instrs.size(); ++k) {
            int a, b;
            Reg r;
            if (!SlotCopy(f, blk.instrs[k], blk.instrs[k + 1], a, b, r)) continue;
            a = find(a);
            b = find(b);
            if (a == b || Overlap(hull[a], hull[b])) continue;
            hull[a] = Union(hull[a], hull[b]);
            into[b] = a;
            merged = true;
        }
    if (!merged) return;
    for (auto& blk : f.blocks) {
        for (auto& in : blk.instrs)
            for (auto& o : in.ops)
                if (o.kind == Operand::Mem && o.mem.frame >= 0 && f.frame[o.mem.frame].spill)
                    o.mem.frame = find(o.mem.frame);
        std::vector<Instr> kept;
        auto& instrs = blk.instrs;
        for (size_t k = 0; k < instrs.size(); ++k) {
            int a, b;
            Reg r;
            if (k + 1 < instrs.size() && SlotCopy(f, instrs[k], instrs[k + 1], a, b, r) && a == b) {
                if (!DeadAfter(f, blk, k + 1, r)) kept.push_back(std::move(instrs[k]));
                ++k;  // the store writes what the slot holds
                continue;
            }
            kept.push_back(std::move(instrs[k]));
        }
        instrs = std::move(kept);
    }
}

}  // namespace

void LayOutFrame(Function& f) {
    MergeCopiedSlots(f);
    auto hull = Hulls(f);
    int n = int(f.frame.size());
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        if (!f.frame[i].incoming) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return f.frame[a].size > f.frame[b].size; });
    std::vector<int> placed;
    int depthMax = 0;
    for (int i : order) {
        FrameObject& o = f.frame[i];
        int align = o.size >= 2 ? 2 : 1;
        // the object occupies [depth - size, depth) below BP, i.e. [bp-depth, bp-depth+size)
        int depth = (o.size + align - 1) / align * align;
        bool moved = true;
        while (moved) {
            moved = false;
            for (int j : placed) {
                const FrameObject& p = f.frame[j];
                bool live = Overlap(hull[i], hull[j]);
                if (!live) continue;
                int lo = -depth, hiEnd = -depth + o.size;
                int plo = -p.offset * -1, phi = 0;
                plo = p.offset;  // offsets are negative
                phi = p.offset + p.size;
                if (lo < phi && plo < hiEnd) {
                    depth = -plo + o.size;
                    depth = (depth + align - 1) / align * align;
                    moved = true;
                }
            }
        }
        o.offset = -depth;
        placed.push_back(i);
        depthMax = std::max(depthMax, depth);
    }
    f.frameSize = (depthMax + 1) & ~1;
    bool usesFrame = f.frameSize > 0;
    for (const auto& b : f.blocks)
        for (const auto& in : b.instrs)
            for (const auto& o : in.ops)
                if (o.kind == Operand::Mem && o.mem.frame >= 0) usesFrame = true;
    f.needsFrame = usesFrame;
}

int OwnStackBytes(const Function& f) {
    int fixed = 2 + (f.needsFrame ? 2 : 0) + f.frameSize;
    for (Reg r : CalleeSaved)
        if (f.usedCalleeSaved & Bit(r)) fixed += 2;
    int most = 0;
    for (const auto& b : f.blocks) {
        int pushed = 0;  // every block starts and ends with the arguments removed
        for (const auto& in : b.instrs) {
            if (in.op == Op::Push) pushed += 2;
            if (in.op == Op::AdjustSp) pushed -= in.ops[0].imm;
            if (in.op == Op::Call) most = std::max(most, pushed);
            most = std::max(most, pushed);
        }
    }
    return fixed + most;
}

}  // namespace ir86
