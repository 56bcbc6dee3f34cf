// Live ranges over the function's linear order: instruction j reads at
// position 2j and writes at 2j+1; a range is a list of half-open segments.
#pragma once
#include <functional>
#include <vector>

#include "codegen/mir.h"

namespace ir86 {

struct Segment {
    int start, end;
};
using Ranges = std::vector<Segment>;

bool Overlap(const Ranges& a, const Ranges& b);
int FirstPosition(const Ranges& r);

// Which ids an instruction reads and writes.
using AccessFn = std::function<void(const Instr&, std::vector<int>& uses, std::vector<int>& defs)>;

std::vector<std::vector<int>> Successors(const Function& f);

// Per block, 8 to the power of the loops around it, a loop being the blocks
// from a jump's target to the jump that goes back to it (in the order the
// selector made, which keeps a loop's blocks together).
std::vector<double> LoopWeights(const Function& f);

// Segments for ids 0..count-1, from a backward dataflow over the blocks.
std::vector<Ranges> LiveRanges(const Function& f, int count, const AccessFn& access);

// Ids for vregs (0..n-1) and physical registers (n + Reg).
void RegisterAccess(const Function& f, const Instr& in, std::vector<int>& uses,
                    std::vector<int>& defs);

// After allocation: the register a register operand stands for.
Reg PhysOf(const Function& f, const RegRef& r);

// After allocation: whether nothing reads r after instruction k (within the
// block, or the block returns without it).
bool DeadAfter(const Function& f, const Block& b, size_t k, Reg r);

}  // namespace ir86
