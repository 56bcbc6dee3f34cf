// Conditions that never become 0 or 1 in a register: a compare whose every
// use reads it as flags (branches, selects, a counter stepped by it) is
// compared again at each use; a branch on ands and ors of conditions is a
// chain of conditional jumps; a zero- or sign-extended condition added to a
// word is a conditional step (ADC or SBB when the carry holds the condition,
// else a jump over INC or DEC); a select between constants one apart is
// such a step of the smaller one, one between others a mask of the carry.
#include <llvm/IR/Constants.h>
#include <llvm/IR/PatternMatch.h>

#include "codegen/isel_internal.h"

namespace ir86 {

using namespace llvm;
using namespace llvm::PatternMatch;

namespace {

// The two conditions of an and or an or of i1 values (also in the select
// form the optimiser leaves for short-circuit ones), or null.
const Instruction* Logical(const Value* v, bool& isAnd, const Value*& a, const Value*& b) {
    Value *x = nullptr, *y = nullptr;
    auto* in = const_cast<Instruction*>(dyn_cast<Instruction>(v));
    if (!in || !in->getType()->isIntegerTy(1)) return nullptr;
    if (match(in, m_LogicalAnd(m_Value(x), m_Value(y))))
        isAnd = true;
    else if (match(in, m_LogicalOr(m_Value(x), m_Value(y))))
        isAnd = false;
    else
        return nullptr;
    a = x;
    b = y;
    return in;
}

// The first instruction of the block among those computing v's parts (an
// and's or an or's that only the chain reads), or null when one comes from
// before the block.
const Instruction* EarliestPart(const Value* v, const BasicBlock* bb) {
    auto* in = dyn_cast<Instruction>(v);
    if (!in || in->getParent() != bb) return nullptr;
    bool isAnd = false;
    const Value *a = nullptr, *b = nullptr;
    if (!Logical(v, isAnd, a, b) || !in->hasOneUse()) return in;
    const Instruction* x = EarliestPart(a, bb);
    const Instruction* y = EarliestPart(b, bb);
    if (!x || !y) return nullptr;
    return x->comesBefore(y) ? x : y;
}

// Whether b's parts come first in the block: the chain tests in the order
// the source computes its conditions, which puts the one that decides most
// often first as a rule (a letter's range before the underscore and digits).
bool SecondFirst(const Value* a, const Value* b, const BasicBlock* bb) {
    const Instruction* x = EarliestPart(a, bb);
    const Instruction* y = EarliestPart(b, bb);
    if (!x || !y) return x && !y;
    return y->comesBefore(x);
}

// The registers a scalar integer or pointer fills (0 for any other type).
unsigned WordsHeld(const Type* t) {
    if (t->isPointerTy()) return 1;
    return t->isIntegerTy() ? (t->getIntegerBitWidth() + 15) / 16 : 0;
}

}  // namespace

// Whether v (as the whole branch's condition: sense 0; as a part that jumps
// out when it is false: sense -1, or true: +1) can be a chain without a
// label inside it; an and or or that can is marked to be one.
bool Selector::Chainable(const Value* v, const BasicBlock* bb, int sense, bool mark) {
    bool isAnd = false;
    const Value *a = nullptr, *b = nullptr;
    const Instruction* in = Logical(v, isAnd, a, b);
    if (!in || in->getParent() != bb || !in->hasOneUse()) return true;  // a leaf
    // an and jumps early only to the false side, an or only to the true one
    int early = isAnd ? -1 : +1;
    if (sense != 0 && sense != early) return false;
    bool swapped = SecondFirst(a, b, bb);
    if (swapped) std::swap(a, b);
    bool ok = Chainable(a, bb, early, false) && Chainable(b, bb, sense, false);
    if (!ok && sense == 0) {
        // the other order may need no label (the part that jumps early first)
        std::swap(a, b);
        swapped = !swapped;
        ok = Chainable(a, bb, early, false) && Chainable(b, bb, sense, false);
    }
    if (ok && mark) {
        chains_[in] = swapped;
        folded_.insert(in);
        Chainable(a, bb, early, true);
        Chainable(b, bb, sense, true);
    }
    return ok;
}

void Selector::PlanConditions() {
    for (const auto& bb : f_) {
        auto* br = dyn_cast<BranchInst>(bb.getTerminator());
        // (both sides one block: its copies would precede the chain)
        if (br && br->isConditional() && br->getSuccessor(0) != br->getSuccessor(1) &&
            Chainable(br->getCondition(), &bb, 0, false))
            Chainable(br->getCondition(), &bb, 0, true);
    }
    // compares read only as flags, in their block, by uses that compare again
    for (const auto& bb : f_) {
        for (const auto& in : bb) {
            auto* cmp = dyn_cast<ICmpInst>(&in);
            if (!cmp || folded_.count(cmp)) continue;
            // compared again at each use, so the words of a wide value only once
            Type* t = cmp->getOperand(0)->getType();
            unsigned words = WordsHeld(t);
            if (!Representable(t) || words == 0 || words > (cmp->hasOneUse() ? 2u : 1u)) continue;
            bool ok = !cmp->use_empty();
            std::vector<const Instruction*> steps;
            for (const Use& use : cmp->uses()) {
                auto* user = cast<Instruction>(use.getUser());
                if (user->getParent() != &bb || isa<PHINode>(user)) {
                    ok = false;
                    break;
                }
                if (isa<BranchInst>(user) || chains_.count(user)) continue;
                // as a select's condition, not as one of its values
                if (isa<SelectInst>(user) && use.getOperandNo() == 0 &&
                    !user->getType()->isVectorTy())
                    continue;
                if (StepOf(user)) {
                    steps.push_back(user);
                    continue;
                }
                ok = false;
                break;
            }
            if (!ok) continue;
            folded_.insert(cmp);
            for (const auto* s : steps) folded_.insert(s);
            // a part of a chain alone: what only it reads waits for it
            if (cmp->hasOneUse() && chains_.count(cast<Instruction>(*cmp->user_begin())))
                for (const Value* op : cmp->operands()) Defer(op, &bb);
        }
    }
}

// An arithmetic step that only a chain's compare (or such a step) reads is
// computed where the chain reaches that compare: not at all when an earlier
// one decides, and with nothing of it live across the others.
void Selector::Defer(const Value* v, const BasicBlock* bb) {
    auto* in = dyn_cast<Instruction>(v);
    if (!in || in->getParent() != bb || !in->hasOneUse() || folded_.count(in)) return;
    bool arithmetic = isa<BinaryOperator>(in) && !in->isIntDivRem();
    if (!(arithmetic || isa<ZExtInst>(in) || isa<SExtInst>(in) || isa<TruncInst>(in))) return;
    if (!in->getType()->isIntegerTy() || !Representable(in->getType())) return;
    deferred_.insert(in);
    folded_.insert(in);
    for (const Value* op : in->operands()) Defer(op, bb);
}

// Computes the deferred steps v reads, then v.
void Selector::LowerDeferred(const Value* v) {
    for (const Value* op : cast<Instruction>(v)->operands()) {
        auto* in = dyn_cast<Instruction>(op);
        if (!in || !deferred_.count(in)) continue;
        deferred_.erase(in);
        LowerDeferred(in);
        const Instruction* saved = inst_;
        inst_ = in;
        Lower(*in);
        inst_ = saved;
    }
}

// +1 for a zero-extended condition that one add or sub of a word or a byte
// in its block takes as its second operand (or an add as its first), -1 for
// a sign-extended one; 0 for any other value.
int Selector::StepOf(const Instruction* ext) {
    if (!isa<ZExtInst>(ext) && !isa<SExtInst>(ext)) return 0;
    if (!ext->getOperand(0)->getType()->isIntegerTy(1) || !ext->hasOneUse()) return 0;
    if (!Representable(ext->getType()) || WordsHeld(ext->getType()) != 1) return 0;
    auto* user = cast<Instruction>(*ext->user_begin());
    if (user->getParent() != ext->getParent()) return 0;
    bool add = user->getOpcode() == Instruction::Add, sub = user->getOpcode() == Instruction::Sub;
    if (!(add || (sub && user->getOperand(1) == ext))) return 0;
    // the other operand is the base, computed on its own
    const Value* other = user->getOperand(user->getOperand(0) == ext ? 1 : 0);
    if (other == ext || ((isa<ZExtInst>(other) || isa<SExtInst>(other)) &&
                         cast<Instruction>(other)->getOperand(0)->getType()->isIntegerTy(1)))
        return 0;
    return isa<ZExtInst>(ext) ? 1 : -1;
}

// Compares for a condition the carry alone holds (B: CF set, AE: CF clear),
// where an unsigned order or (with zeroTests) a test against zero allows;
// otherwise as Compare does. A test against zero may cost nothing in the
// flags an AND or ADD leaves, so it becomes x < 1 only where ADC or SBB
// saves a jump over one instruction (a step), not for a mask.
Cond Selector::CompareIntoCarry(const ICmpInst& cmp, bool zeroTests) {
    const Value* x = cmp.getOperand(0);
    const Value* y = cmp.getOperand(1);
    auto pred = cmp.getPredicate();
    unsigned w = Width(x->getType());
    bool byte = w <= 8;
    uint64_t most = w >= 16 ? 0xFFFF : (1u << w) - 1;
    if (isa<Constant>(x) && !isa<Constant>(y)) {
        std::swap(x, y);
        pred = CmpInst::getSwappedPredicate(pred);
    }
    auto* k = dyn_cast<ConstantInt>(y);
    if (w == 1 || w > 16) return Compare(cmp);  // a wide one's borrow chain ends in CF too
    Operand a = InReg(Get1(x));
    if (k) {
        uint64_t v = k->getZExtValue();
        // x == 0 is x < 1; x > K is x >= K + 1; x <= K is x < K + 1
        if ((pred == CmpInst::ICMP_EQ || pred == CmpInst::ICMP_NE) && v == 0 && zeroTests) {
            Emit(Op::Cmp, {a, Operand::I(1)}, byte);
            return pred == CmpInst::ICMP_EQ ? Cond::B : Cond::AE;
        }
        if ((pred == CmpInst::ICMP_UGT || pred == CmpInst::ICMP_ULE) && v < most) {
            Emit(Op::Cmp, {a, Operand::I(Word(int64_t(v + 1)))}, byte);
            return pred == CmpInst::ICMP_UGT ? Cond::AE : Cond::B;
        }
        if (pred == CmpInst::ICMP_ULT || pred == CmpInst::ICMP_UGE) {
            Emit(Op::Cmp, {a, Get1(y)}, byte);
            return pred == CmpInst::ICMP_ULT ? Cond::B : Cond::AE;
        }
        return Compare(cmp);
    }
    // two registers: the greater side first makes the order a borrow
    Operand b = InReg(Get1(y));
    switch (pred) {
        case CmpInst::ICMP_ULT:
        case CmpInst::ICMP_UGE:
            Emit(Op::Cmp, {a, b}, byte);
            return pred == CmpInst::ICMP_ULT ? Cond::B : Cond::AE;
        case CmpInst::ICMP_UGT:
        case CmpInst::ICMP_ULE:
            Emit(Op::Cmp, {b, a}, byte);
            return pred == CmpInst::ICMP_UGT ? Cond::B : Cond::AE;
        default:
            return Compare(cmp);
    }
}

// d += step when the condition c holds.
void Selector::StepIf(const Value* c, Operand d, int step, bool byte) {
    Cond cond;
    auto* cmp = dyn_cast<ICmpInst>(c);
    if (cmp && folded_.count(cmp))
        cond = CompareIntoCarry(*cmp, true);
    else
        cond = Condition(c);
    // ADC d, 0 adds CF; SBB d, -1 adds 1 - CF; SBB d, 0 and ADC d, -1 the reverse
    if (cond == Cond::B || cond == Cond::AE) {
        bool carry = cond == Cond::B;
        Emit((step > 0) == carry ? Op::Adc : Op::Sbb, {d, Operand::I(carry ? 0 : -1)}, byte);
        return;
    }
    Instr in;
    in.op = step > 0 ? Op::IncCc : Op::DecCc;
    in.cond = cond;
    in.byte = byte;
    in.ops = {d};
    Emit(std::move(in));
}

bool Selector::LowerConditionalStep(const Instruction& in) {
    const Value* ext = nullptr;
    const Value* base = nullptr;
    for (unsigned i = 0; i < 2 && !ext; ++i) {
        auto* op = dyn_cast<Instruction>(in.getOperand(i));
        if (op && folded_.count(op) && StepOf(op)) {
            ext = op;
            base = in.getOperand(1 - i);
        }
    }
    if (!ext) return false;
    int step = StepOf(cast<Instruction>(ext));
    if (in.getOpcode() == Instruction::Sub) step = -step;
    Operand d = Operand::V(VRegs(&in)[0]);
    Mov(d, Get1(base));
    StepIf(cast<Instruction>(ext)->getOperand(0), d, step, Width(in.getType()) <= 8);
    return true;
}

// A select of two constants (words or bytes), without a jump where it can:
// on a condition held as 0 or 1, that value added or negated into a mask of
// the difference; on a compare, constants one apart as the smaller one
// stepped, others through a mask SBB makes of the carry when that holds the
// condition, else a conditional move.
bool Selector::LowerSelectOfConstants(const SelectInst& s) {
    auto* t = dyn_cast<ConstantInt>(s.getTrueValue());
    auto* f = dyn_cast<ConstantInt>(s.getFalseValue());
    if (!t || !f || !Representable(s.getType()) || WordsHeld(s.getType()) != 1) return false;
    if (Width(s.getType()) < 8) return false;  // an i1 is 0 or 1, never -1
    if (s.getCondition()->getType()->isVectorTy()) return false;
    bool byte = Width(s.getType()) <= 8;
    int64_t tv = t->getSExtValue(), fv = f->getSExtValue();
    Operand d = Operand::V(VRegs(&s)[0]);
    auto* cmp = dyn_cast<ICmpInst>(s.getCondition());
    if (!cmp || !folded_.count(cmp)) {
        // a condition held as 0 or 1: added, or negated into a mask of the difference
        Operand c = Get1(s.getCondition());
        if (!c.IsReg()) return false;
        if (tv - fv == -1) {
            Mov(d, Operand::I(Word(fv)));
            Emit(Op::Sub, {d, c}, byte);
            return true;
        }
        Mov(d, c);
        if (tv - fv != 1) {
            Emit(Op::Neg, {d}, byte);
            if (Word(tv - fv) != -1) Emit(Op::And, {d, Operand::I(Word(tv - fv))}, byte);
        }
        if (Word(fv) != 0) Emit(Op::Add, {d, Operand::I(Word(fv))}, byte);
        return true;
    }
    if (tv - fv == 1 || fv - tv == 1) {
        Mov(d, Operand::I(Word(fv)));
        StepIf(s.getCondition(), d, int(tv - fv), byte);
        return true;
    }
    Cond cond = CompareIntoCarry(*cmp, false);
    if (cond != Cond::B && cond != Cond::AE) {
        Mov(d, Operand::I(Word(fv)));
        Instr move;
        move.op = Op::CMovCc;
        move.cond = cond;
        move.byte = byte;
        move.ops = {d, Operand::I(Word(tv))};
        Emit(std::move(move));
        return true;
    }
    // d = (the value when CF is clear) + (-CF & the difference)
    int64_t whenSet = cond == Cond::B ? tv : fv, whenClear = cond == Cond::B ? fv : tv;
    int64_t difference = whenSet - whenClear;
    Emit(Op::Sbb, {d, d}, byte);
    if (Word(difference) != -1) Emit(Op::And, {d, Operand::I(Word(difference))}, byte);
    if (Word(whenClear) != 0) Emit(Op::Add, {d, Operand::I(Word(whenClear))}, byte);
    return true;
}

// Jumps to `to` when v is `sense`, else runs on (v an and of false-jumping
// parts, an or of true-jumping ones, or a leaf).
void Selector::JumpWhen(const Value* v, bool sense, int to) {
    bool isAnd = false;
    const Value *a = nullptr, *b = nullptr;
    const Instruction* in = Logical(v, isAnd, a, b);
    if (in && chains_.count(in)) {
        if (chains_[in]) std::swap(a, b);
        JumpWhen(a, sense, to);
        JumpWhen(b, sense, to);
        return;
    }
    if (isa<ICmpInst>(v)) LowerDeferred(v);
    Cond c = Condition(v);
    JumpIf(sense ? c : Invert(c), to);
}

// The whole condition: to `yes` or to `no`, each jump on one part.
void Selector::BranchChain(const Value* v, int yes, int no) {
    bool isAnd = false;
    const Value *a = nullptr, *b = nullptr;
    const Instruction* in = Logical(v, isAnd, a, b);
    if (in && chains_.count(in)) {
        if (chains_[in]) std::swap(a, b);
        JumpWhen(a, !isAnd, isAnd ? no : yes);
        return BranchChain(b, yes, no);
    }
    if (isa<ICmpInst>(v)) LowerDeferred(v);
    JumpIf(Condition(v), yes);
    Emit(Op::Jmp, {Operand::B(no)});
}

}  // namespace ir86
