#include "codegen/layout.h"

#include "codegen/liveness.h"

namespace ir86 {

void ReorderBlocks(Function& f, const std::vector<int>& order) {
    std::vector<int> position(f.blocks.size());
    for (size_t i = 0; i < order.size(); ++i) position[order[i]] = int(i);
    std::vector<Block> blocks;
    blocks.reserve(order.size());
    for (int b : order) blocks.push_back(std::move(f.blocks[b]));
    for (auto& b : blocks)
        for (auto& in : b.instrs)
            for (auto& o : in.ops)
                if (o.kind == Operand::Block) o.block = position[o.block];
    f.blocks = std::move(blocks);
}

namespace {

// The targets of the jumps that end a block, the final JMP's first: the one
// whose falling through saves a whole instruction without inverting one.
std::vector<int> EndingTargets(const Block& b) {
    std::vector<int> targets;
    for (size_t k = b.instrs.size(); k-- > 0;) {
        const Instr& in = b.instrs[k];
        if (in.op == Op::Jmp || in.op == Op::Jcc)
            targets.push_back(in.ops[0].block);
        else
            break;
    }
    return targets;
}

}  // namespace

// A block that is only a jump (the copies of an edge that coalescing
// emptied) is jumped over: what jumps to it goes to its target, and it
// goes where nothing runs into it.
void BypassJumpBlocks(Function& f) {
    size_t n = f.blocks.size();
    auto onlyJump = [&](size_t b) {
        const auto& instrs = f.blocks[b].instrs;
        return b > 0 && instrs.size() == 1 && instrs[0].op == Op::Jmp &&
               instrs[0].ops[0].kind == Operand::Block;
    };
    std::vector<int> target(n);
    for (size_t b = 0; b < n; ++b) {
        int t = int(b);
        for (size_t guard = 0; guard < n && onlyJump(size_t(t)); ++guard)
            t = f.blocks[t].instrs[0].ops[0].block;
        target[b] = onlyJump(size_t(t)) ? int(b) : t;  // a ring of jumps stays
    }
    std::vector<char> referenced(n, 0);
    for (size_t b = 0; b < n; ++b)
        for (auto& in : f.blocks[b].instrs)
            for (auto& o : in.ops)
                if (o.kind == Operand::Block) {
                    if (!onlyJump(b)) o.block = target[o.block];
                    referenced[o.block] = 1;
                }
    std::vector<int> order;
    for (size_t b = 0; b < n; ++b) {
        const auto& before = b > 0 ? f.blocks[b - 1].instrs : f.blocks[b].instrs;
        bool entered = b == 0 || before.empty() ||
                       (before.back().op != Op::Jmp && before.back().op != Op::Ret);
        if (onlyJump(b) && !entered && !referenced[b]) continue;
        order.push_back(int(b));
    }
    if (order.size() < n) ReorderBlocks(f, order);
}

void LayOutBlocks(Function& f) {
    BypassJumpBlocks(f);
    size_t n = f.blocks.size();
    if (n < 3) return;
    auto succ = Successors(f);
    // predecessors that come earlier: a later one closes a loop and
    // need not be placed first
    std::vector<std::vector<int>> forwardPreds(n);
    for (size_t b = 0; b < n; ++b)
        for (int s : succ[b])
            if (size_t(s) > b) forwardPreds[s].push_back(int(b));
    std::vector<char> placed(n, 0);
    std::vector<int> order;
    auto ready = [&](int s) {
        if (placed[s]) return false;
        for (int p : forwardPreds[s])
            if (!placed[p]) return false;
        return true;
    };
    size_t scan = 0;
    int b = 0;
    while (true) {
        placed[b] = 1;
        order.push_back(b);
        if (order.size() == n) break;
        int next = -1;
        const auto& instrs = f.blocks[b].instrs;
        if (!instrs.empty() && instrs.back().op == Op::Jmp) {
            std::vector<int> targets = EndingTargets(f.blocks[b]);
            bool nextIsTarget = false;
            for (int s : succ[b]) nextIsTarget |= s == b + 1;
            if (nextIsTarget && ready(b + 1))
                next = b + 1;
            else if (ready(targets[0]))
                next = targets[0];
            else
                for (int s : targets)
                    if (ready(s) && (next < 0 || s < next)) next = s;
        } else if ((instrs.empty() || instrs.back().op != Op::Ret) && size_t(b) + 1 < n &&
                   !placed[b + 1]) {
            // what ends in neither (after an unreachable) keeps what it ran into
            next = b + 1;
        }
        if (next < 0) {
            while (placed[scan]) ++scan;
            next = int(scan);
        }
        b = next;
    }
    ReorderBlocks(f, order);
}

}  // namespace ir86
