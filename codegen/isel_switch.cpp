// Switches: a table of near addresses for dense ones, compares otherwise.
#include <llvm/Analysis/ValueTracking.h>
#include <llvm/IR/Constants.h>
#include <llvm/Support/KnownBits.h>

#include <algorithm>
#include <set>

#include "codegen/isel_internal.h"

namespace ir86 {

using namespace llvm;

namespace {

// The bytes of one compare and its short jump, which a table entry replaces.
constexpr uint64_t CompareBytes = 5;
constexpr uint64_t TableEntryBytes = 2;
// Below this many cases the chain's expected compares (half of them, with
// one taken jump) cost no more cycles than the table's fixed dispatch (the
// bound check, the doubled index and the indirect jump, about 35).
constexpr size_t TableMinCases = 4;
// Up to this many cases are compared one after the other; more are split
// at the middle case, the greater half in a block of its own.
constexpr size_t LinearMaxCases = 4;
// A table that starts at 0 instead of at a low bound this small costs fewer
// bytes than the subtraction it saves.
constexpr uint64_t TableFromZeroBelow = 2;

// The one rule for a table: enough cases, and entries that take no more
// bytes than the compares they replace.
bool TableIsCheaper(size_t cases, uint64_t entries) {
    return cases >= TableMinCases && entries * TableEntryBytes <= cases * CompareBytes;
}

// The largest unsigned value v may hold: over phis and selects of constants
// (a state machine's state, which the known bits lose in the loop's cycle),
// else from its known bits.
uint64_t Largest(const Value* v, const DataLayout& dl, std::set<const Value*>& seen) {
    if (auto* c = dyn_cast<ConstantInt>(v)) return c->getZExtValue();
    if (!seen.insert(v).second) return 0;  // a cycle adds no value of its own
    auto largestOf = [&](auto operands) {
        uint64_t most = 0;
        for (const Value* op : operands) most = std::max(most, Largest(op, dl, seen));
        return most;
    };
    if (auto* phi = dyn_cast<PHINode>(v)) return largestOf(phi->incoming_values());
    if (auto* s = dyn_cast<SelectInst>(v))
        return largestOf(std::vector<const Value*>{s->getTrueValue(), s->getFalseValue()});
    return (~computeKnownBits(v, dl).Zero).getZExtValue();
}

}  // namespace

// A table of the switch's cases from `low` to `high` (the condition's
// unsigned values): a bound check (left out when the known bits keep the
// value within the table), the index doubled into a base register and a
// jump through the table; `false` when the rule above prefers compares.
bool Selector::LowerSwitchTable(const SwitchInst& sw, Operand x, unsigned width) {
    if (width > 16 || width < 8 || sw.getNumCases() == 0) return false;
    // the cases' span in the unsigned order or, for a word, the signed one
    // when shorter (cases on both sides of 0): the subtraction wraps either way
    auto span = [&](bool isSigned, int64_t& low, int64_t& high) {
        low = INT64_MAX;
        high = INT64_MIN;
        for (const auto& c : sw.cases()) {
            const ConstantInt* k = c.getCaseValue();
            int64_t v = isSigned ? k->getSExtValue() : int64_t(k->getZExtValue());
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };
    int64_t low, high, signedLow, signedHigh;
    span(false, low, high);
    span(true, signedLow, signedHigh);
    bool isSigned = width == 16 && signedHigh - signedLow < high - low;
    if (isSigned) {
        low = signedLow;
        high = signedHigh;
    } else if (low < int64_t(TableFromZeroBelow)) {
        low = 0;
    }
    // a value known to lie within a table that starts at 0 needs no bound check
    std::set<const Value*> seen;
    uint64_t largest = Largest(sw.getCondition(), dl_, seen);
    bool checked = true;
    if (!isSigned && low == 0 && largest >= uint64_t(high) &&
        TableIsCheaper(sw.getNumCases(), largest + 1)) {
        high = int64_t(largest);
        checked = false;
    }
    if (!TableIsCheaper(sw.getNumCases(), uint64_t(high - low + 1))) return false;
    int fallback = CaseTarget(sw.getDefaultDest());
    Operand index = Operand::V(mf_.NewVReg(BaseRegs));
    Mov(index, x);
    if (width == 8) Emit(Op::And, {index, Operand::I(0xFF)});
    if (low != 0) Emit(Op::Sub, {index, Operand::I(Word(low))});
    if (checked) {
        Emit(Op::Cmp, {index, Operand::I(Word(high - low))});
        JumpIf(Cond::A, fallback);
    }
    Emit(Op::Shl, {index, Operand::I(1)});
    Instr jump;
    jump.op = Op::JumpTable;
    jump.ops.assign(size_t(high - low + 2), Operand::B(fallback));
    jump.ops[0] = index;
    for (const auto& c : sw.cases()) {
        const ConstantInt* k = c.getCaseValue();
        int64_t v = isSigned ? k->getSExtValue() : int64_t(k->getZExtValue());
        jump.ops[size_t(v - low + 1)] = Operand::B(CaseTarget(c.getCaseSuccessor()));
    }
    Emit(std::move(jump));
    return true;
}

// The cases from `first` to `last` (sorted by value) as a search: each half
// of a long run after an unsigned compare with its middle case.
void Selector::SwitchSearch(const SwitchCases& cases, size_t first, size_t last, Operand x,
                            bool byte, int fallback, int after) {
    if (last - first <= LinearMaxCases) {
        for (size_t i = first; i < last; ++i) {
            if (cases[i].first == 0)
                Emit(Op::Test, {x, x}, byte);
            else
                Emit(Op::Cmp, {x, Operand::I(Word(int64_t(cases[i].first)))}, byte);
            JumpIf(Cond::E, cases[i].second);
        }
        return Emit(Op::Jmp, {Operand::B(fallback)});
    }
    size_t middle = first + (last - first) / 2;
    Emit(Op::Cmp, {x, Operand::I(Word(int64_t(cases[middle].first)))}, byte);
    JumpIf(Cond::E, cases[middle].second);
    // the greater half's block, laid after the switch's own
    size_t home = size_t(cur_ - mf_.blocks.data());
    int greater = int(mf_.blocks.size());
    mf_.blocks.push_back({"L?" + std::to_string(number_) + "_" + std::to_string(greater), {}});
    edgeBlocks_.push_back({greater, after});
    cur_ = &mf_.blocks[home];
    JumpIf(Cond::A, greater);
    SwitchSearch(cases, first, middle, x, byte, fallback, after);
    cur_ = &mf_.blocks[size_t(greater)];
    SwitchSearch(cases, middle + 1, last, x, byte, fallback, after);
}

// A successor with phis that other blocks reach too gets its copies on the
// edge, as a conditional branch's does (CopiesOnEdge); the others get
// theirs before the switch.
void Selector::PlaceSwitchCopies(const SwitchInst& sw) {
    const BasicBlock* from = sw.getParent();
    caseTargets_.clear();
    std::set<const BasicBlock*> done;
    for (const BasicBlock* to : successors(from)) {
        if (!done.insert(to).second) continue;
        if (!to->phis().empty() && to->getUniquePredecessor() != from)
            caseTargets_[to] = EdgeBlock(from, to);
        else
            PhiCopies(from, to);
    }
}

int Selector::CaseTarget(const BasicBlock* to) const {
    auto it = caseTargets_.find(to);
    return it != caseTargets_.end() ? it->second : blocks_.at(to);
}

void Selector::LowerSwitch(const SwitchInst& sw) {
    PlaceSwitchCopies(sw);
    ReceiveAtSuccessors(sw.getParent());
    auto v = Get(sw.getCondition());
    unsigned w = Width(sw.getCondition()->getType());
    std::vector<Operand> x;
    for (const auto& word : v) x.push_back(InReg(word));
    if (v.size() == 1 && LowerSwitchTable(sw, x[0], w)) return;
    if (v.size() == 1) {
        SwitchCases cases;
        for (const auto& c : sw.cases())
            cases.push_back({c.getCaseValue()->getZExtValue(), CaseTarget(c.getCaseSuccessor())});
        std::sort(cases.begin(), cases.end());
        size_t home = size_t(cur_ - mf_.blocks.data());
        SwitchSearch(cases, 0, cases.size(), x[0], w <= 8, CaseTarget(sw.getDefaultDest()),
                     blocks_[sw.getParent()] + 1);
        cur_ = &mf_.blocks[home];
        return;
    }
    for (const auto& c : sw.cases()) {
        auto k = Get(c.getCaseValue());
        if (v.size() == 1) {
            Emit(Op::Cmp, {x[0], k[0]}, w <= 8);
            JumpIf(Cond::E, CaseTarget(c.getCaseSuccessor()));
            continue;
        }
        // the OR of each word XOR the case's word is zero for the case
        Operand t = NewV();
        for (size_t i = 0; i < v.size(); ++i) {
            Operand u = i == 0 ? t : NewV();
            Mov(u, x[i]);
            if (k[i].imm != 0) Emit(Op::Xor, {u, k[i]});
            if (i > 0) Emit(Op::Or, {t, u});
        }
        JumpIf(Cond::E, CaseTarget(c.getCaseSuccessor()));
    }
    Emit(Op::Jmp, {Operand::B(CaseTarget(sw.getDefaultDest()))});
}

}  // namespace ir86
