// Live ranges over the function's linear order: instruction j reads at
// position 2j and writes at 2j+1; a range is a list of half-open segments.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "codegen/mir.h"

namespace ir86 {

struct Segment {
    int start, end;
};
using Ranges = std::vector<Segment>;

bool Overlap(const Ranges& a, const Ranges& b);
int FirstPosition(const Ranges& r);
// Segments sorted by their start, those that overlap or touch made one.
Ranges Normalized(Ranges r);
// Where either range is.
Ranges Union(const Ranges& a, const Ranges& b);

// Which ids an instruction reads and writes.
using AccessFn = std::function<void(const Instr&, std::vector<int>& uses, std::vector<int>& defs)>;

std::vector<std::vector<int>> Successors(const Function& f);

// Per block, 8 to the power of the loops around it, a loop being the blocks
// from a jump's target to the jump that goes back to it (in the order the
// selector made, which keeps a loop's blocks together).
std::vector<double> LoopWeights(const Function& f);

// Segments for ids 0..count-1, from a backward dataflow over the blocks.
std::vector<Ranges> LiveRanges(const Function& f, int count, const AccessFn& access);

// Where each value is written, and which writes copy one value into
// another, by position (2j+1 for instruction j, as above).
struct Writes {
    std::vector<std::vector<int>> at;           // per vreg, ascending
    std::map<int, std::pair<int, int>> copies;  // position -> (destination, source)

    Writes(const Function& f, int n);
    bool WrittenWithin(int v, int start, int end) const;
    // Whether a and b hold the same value wherever both are live: each stretch
    // where both are begins with a copy of one into the other and neither is
    // written again within it. Going back from any point of such a stretch,
    // every path meets that copy, or leaves through the top of a block, where
    // both are live at the end of each predecessor, in a stretch of its own.
    bool EqualWhereBothLive(const Ranges& ra, const Ranges& rb, int a, int b) const;
    // The same for two sets of values (classes of coalesced ones): `side`
    // is 0 or 1 for a value of either, -1 for any other; `members` are
    // those of both.
    bool EqualWhereBothLive(const Ranges& ra, const Ranges& rb, const std::function<int(int)>& side,
                            const std::vector<int>& members) const;
};

// Ids for vregs (0..n-1) and physical registers (n + Reg).
void RegisterAccess(const Function& f, const Instr& in, std::vector<int>& uses,
                    std::vector<int>& defs);

// After allocation: the register a register operand stands for.
Reg PhysOf(const Function& f, const RegRef& r);

// After allocation: whether nothing reads r after instruction k (within the
// block, or the block returns without it).
bool DeadAfter(const Function& f, const Block& b, size_t k, Reg r);

}  // namespace ir86
