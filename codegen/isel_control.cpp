// Compares and control flow: the one table from an IR predicate to an 8086
// condition, the flags for branches and selects, phis, branches (switches:
// isel_switch.cpp).
#include "codegen/isel_internal.h"

#include <llvm/Analysis/LoopInfo.h>
#include <llvm/IR/CFG.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/Dominators.h>

namespace ir86 {

using namespace llvm;

namespace {

// An i1 holds 0 and 1, which read signed are 0 and -1: its signed order is
// the unsigned order reversed.
Cond SignedOfBit(Cond c) {
    switch (c) {
        case Cond::L:
            return Cond::A;
        case Cond::LE:
            return Cond::AE;
        case Cond::G:
            return Cond::B;
        case Cond::GE:
            return Cond::BE;
        default:
            return c;
    }
}

// Every compare the selector translates, and the condition that holds when it
// is true: for an integer one after CMP a, b (or the borrow chain of wide
// values); for a float one after TEST of the soft-float helper's result,
// whose sign or zero gives the outcome.
constexpr PredicateFacts Predicates[] = {
    {CmpInst::ICMP_EQ, Cond::E, {}},
    {CmpInst::ICMP_NE, Cond::NE, {}},
    {CmpInst::ICMP_SLT, Cond::L, {}},
    {CmpInst::ICMP_SLE, Cond::LE, {}},
    {CmpInst::ICMP_SGT, Cond::G, {}},
    {CmpInst::ICMP_SGE, Cond::GE, {}},
    {CmpInst::ICMP_ULT, Cond::B, {}},
    {CmpInst::ICMP_ULE, Cond::BE, {}},
    {CmpInst::ICMP_UGT, Cond::A, {}},
    {CmpInst::ICMP_UGE, Cond::AE, {}},
    {CmpInst::FCMP_OLT, Cond::L, Helper::LtSf2},
    {CmpInst::FCMP_OLE, Cond::LE, Helper::LeSf2},
    {CmpInst::FCMP_OGT, Cond::G, Helper::GtSf2},
    {CmpInst::FCMP_OGE, Cond::GE, Helper::GeSf2},
    {CmpInst::FCMP_OEQ, Cond::E, Helper::EqSf2},
    {CmpInst::FCMP_UNE, Cond::NE, Helper::NeSf2},
    // an unordered one is the negation of the opposite ordered one
    {CmpInst::FCMP_ULT, Cond::L, Helper::GeSf2},
    {CmpInst::FCMP_ULE, Cond::LE, Helper::GtSf2},
    {CmpInst::FCMP_UGT, Cond::G, Helper::LeSf2},
    {CmpInst::FCMP_UGE, Cond::GE, Helper::LtSf2},
    {CmpInst::FCMP_UNO, Cond::NE, Helper::UnordSf2},
    {CmpInst::FCMP_ORD, Cond::E, Helper::UnordSf2},
};

}  // namespace

const PredicateFacts* FactsOf(CmpInst::Predicate predicate) {
    for (const auto& facts : Predicates)
        if (facts.predicate == predicate) return &facts;
    return nullptr;
}

void Selector::PlanCompares() {
    for (const auto& bb : f_) {
        for (const auto& in : bb) {
            if (auto* cmp = dyn_cast<ICmpInst>(&in)) {
                if (cmp->hasOneUse()) {
                    auto* user = cast<Instruction>(*cmp->user_begin());
                    bool next = user->getParent() == &bb &&
                                (isa<BranchInst>(user) ||
                                 (isa<SelectInst>(user) && user->getOperand(0) == cmp));
                    Type* t = cmp->getOperand(0)->getType();
                    if (next && Representable(t) && Parts(t) <= 2) {
                        folded_.insert(&in);
                        PlanComparedLoad(*cmp, *user);
                        PlanMaskTest(*cmp);
                    }
                }
            }
        }
    }
    PlanConditions();
}

// A byte or word loaded only for a compare that the branch or select at
// `at` makes is compared in memory, when nothing from the load up to there
// may write memory.
void Selector::PlanComparedLoad(const ICmpInst& cmp, const Instruction& at) {
    for (const Value* op : cmp.operands()) {
        auto* load = dyn_cast<LoadInst>(op);
        if (!load || !load->isSimple() || !load->hasOneUse() ||
            load->getParent() != at.getParent() || Parts(load->getType()) != 1 ||
            Width(load->getType()) == 1)
            continue;
        bool written = false;
        for (const Instruction* in = load->getNextNode(); in != &at; in = in->getNextNode())
            written |= in->mayWriteToMemory();
        if (written) continue;
        folded_.insert(load);
        return;
    }
}

// `(x & mask) == 0` (or !=), the AND perhaps narrowed by a TRUNC, as a
// TEST of the one word of x the mask has bits in, when neither has another
// use: they are not made then. Returns whether the compare is one.
bool Selector::MaskTested(const ICmpInst& cmp, MaskTest& test) {
    auto* zero = dyn_cast<ConstantInt>(cmp.getOperand(1));
    if (!cmp.isEquality() || !zero || !zero->isZero()) return false;
    const Value* v = cmp.getOperand(0);
    auto single = [&](const Value* u) {
        auto* in = dyn_cast<Instruction>(u);
        return in && in->hasOneUse() && in->getParent() == cmp.getParent();
    };
    test.trunc = dyn_cast<TruncInst>(v);
    if (test.trunc) {
        if (!single(test.trunc)) return false;
        v = test.trunc->getOperand(0);
    }
    test.mask = dyn_cast<BinaryOperator>(v);
    if (!test.mask || !single(test.mask) || test.mask->getOpcode() != Instruction::And ||
        !isa<ConstantInt>(test.mask->getOperand(1)) || Width(test.mask->getType()) == 1 ||
        Parts(test.mask->getType()) > 2)
        return false;
    APInt bits = cast<ConstantInt>(test.mask->getOperand(1))->getValue();
    if (test.trunc) bits &= APInt::getLowBitsSet(bits.getBitWidth(), Width(test.trunc->getType()));
    test.word = -1;
    for (unsigned k = 0; 16 * k < bits.getBitWidth(); ++k) {
        uint64_t part = bits.lshr(16 * k).getLoBits(16).getZExtValue();
        if (part == 0) continue;
        if (test.word >= 0) return false;
        test.word = int(k);
        test.bits = int32_t(part);
    }
    test.byte = Width(test.mask->getType()) <= 8;
    // x is tested where the branch is: a later use of it in the block
    // would keep it beside what that use makes of it, where the AND's result
    // would take one register and leave x to be changed in place
    for (const User* u : test.mask->getOperand(0)->users()) {
        auto* in = cast<Instruction>(u);
        if (in != test.mask && in->getParent() == cmp.getParent() && test.mask->comesBefore(in))
            return false;
    }
    return test.word >= 0;
}

void Selector::PlanMaskTest(const ICmpInst& cmp) {
    MaskTest test;
    if (!MaskTested(cmp, test)) return;
    folded_.insert(test.mask);
    if (test.trunc) folded_.insert(test.trunc);
}

// Sets the flags for the compare and returns the condition that holds.
Cond Selector::Compare(const ICmpInst& cmp) {
    if (MaskTest test; MaskTested(cmp, test) && folded_.count(test.mask)) {
        Operand x = InReg(Get(test.mask->getOperand(0))[test.word]);
        Emit(Op::Test, {x, Operand::I(test.byte ? int8_t(test.bits) : Word(test.bits))}, test.byte);
        return FactsOf(cmp.getPredicate())->cond;
    }
    auto get = [&](const Value* v) {
        auto* load = dyn_cast<LoadInst>(v);
        if (!load || !folded_.count(load)) return Get(v);
        return std::vector<Operand>{Operand::M(Address(load->getPointerOperand()))};
    };
    auto a = get(cmp.getOperand(0));
    auto b = get(cmp.getOperand(1));
    unsigned w = Width(cmp.getOperand(0)->getType());
    Cond cond = FactsOf(cmp.getPredicate())->cond;  // every integer predicate is there
    if (w == 1) cond = SignedOfBit(cond);
    if ((a[0].IsConst() && !b[0].IsConst()) || b[0].kind == Operand::Mem) {
        std::swap(a, b);
        cond = Swap(cond);
    }
    if (a.size() == 1) {
        bool byte = w <= 8;
        if (a[0].kind == Operand::Mem) {
            // the number compared with memory is a register or an immediate
            Operand y = b[0].kind == Operand::Immediate ? b[0] : InReg(b[0]);
            Emit(Op::Cmp, {a[0], y}, byte);
            return cond;
        }
        Operand x = InReg(a[0]);
        if (b[0].kind == Operand::Immediate && b[0].imm == 0 &&
            (cond == Cond::E || cond == Cond::NE))
            Emit(Op::Test, {x, x}, byte);
        else
            Emit(Op::Cmp, {x, b[0]}, byte);
        return cond;
    }
    if (cond == Cond::E || cond == Cond::NE) {
        Operand acc = NewV();
        Mov(acc, a[0]);
        if (!(b[0].kind == Operand::Immediate && b[0].imm == 0)) Emit(Op::Xor, {acc, b[0]});
        for (size_t i = 1; i < a.size(); ++i) {
            Operand t = NewV();
            Mov(t, a[i]);
            if (!(b[i].kind == Operand::Immediate && b[i].imm == 0)) Emit(Op::Xor, {t, b[i]});
            Emit(Op::Or, {acc, t});
        }
        return cond;
    }
    // ordered: a - b through the borrow chain; only "less" and "not less" are exact
    if (cond == Cond::G || cond == Cond::LE || cond == Cond::A || cond == Cond::BE) {
        std::swap(a, b);
        cond = Swap(cond);
    }
    Emit(Op::Cmp, {InReg(a[0]), b[0]});
    for (size_t i = 1; i < a.size(); ++i) {
        Operand t = NewV();
        Mov(t, a[i]);
        Emit(Op::Sbb, {t, b[i]});
    }
    return cond;
}

// flags for a branch or select on an i1 value
Cond Selector::Condition(const Value* v) {
    if (auto* cmp = dyn_cast<ICmpInst>(v); cmp && folded_.count(cmp)) return Compare(*cmp);
    Operand c = Get1(v);
    if (c.kind == Operand::Immediate) {
        Operand t = InReg(c);
        Emit(Op::Test, {t, t});
        return Cond::NE;
    }
    Emit(Op::Test, {c, c});
    return Cond::NE;
}

void Selector::SetCc(Cond cond, int d) {
    Instr in;
    in.op = Op::SetCc;
    in.cond = cond;
    in.ops = {Operand::V(d)};
    Emit(std::move(in));
}

void Selector::LowerICmpValue(const ICmpInst& cmp) {
    Cond cond = Compare(cmp);
    SetCc(cond, VRegs(&cmp)[0]);
}

void Selector::LowerSelect(const SelectInst& s) {
    if (LowerSelectOfConstants(s)) return;
    auto t = Get(s.getTrueValue());
    auto f = Get(s.getFalseValue());
    const auto& d = VRegs(&s);
    if (s.getCondition()->getType()->isVectorTy()) RefuseCurrent();
    Cond cond = Condition(s.getCondition());
    Instr in;
    in.op = Op::CMovCc;
    in.cond = cond;
    for (size_t i = 0; i < d.size(); ++i) {
        Mov(Operand::V(d[i]), f[i]);
        in.ops.push_back(Operand::V(d[i]));
        in.ops.push_back(t[i]);
    }
    Emit(std::move(in));
}

void Selector::PhiCopies(const BasicBlock* from, const BasicBlock* to) {
    for (const auto& phi : to->phis()) {
        auto src = Get(phi.getIncomingValueForBlock(from));
        auto& pass = PhiPass(&phi);
        for (size_t i = 0; i < pass.size(); ++i) Mov(Operand::V(pass[i]), src[i]);
    }
}

void Selector::PhiCopies(const BasicBlock* from) {
    for (const auto* succ : successors(from)) PhiCopies(from, succ);
}

const Loop* Selector::LoopHeadedBy(const BasicBlock* bb) {
    if (!loops_) {
        dominators_ = std::make_unique<DominatorTree>(const_cast<llvm::Function&>(f_));
        loops_ = std::make_unique<LoopInfo>(*dominators_);
    }
    const Loop* loop = loops_->getLoopFor(bb);
    return loop && loop->getHeader() == bb && loop->getSubLoops().empty() ? loop : nullptr;
}

// The copies for one successor of a conditional branch run on that edge
// alone, in a block of their own (laid before the successor, to run into
// it), when the successor is reached from elsewhere too: before the branch
// they would run on both ways, and the values they write would be live
// beside the ones the other way still reads, so that neither could share
// a register or a slot with them. (A block that the copies' coalescing
// leaves empty goes when branches are simplified.) A successor that leaves
// the loop while the other stays gets its copies on the edge too, instead
// of on every iteration.
bool Selector::CopiesOnEdge(const BasicBlock* from, const BasicBlock* to, const BasicBlock* other) {
    if (to == other || to->phis().empty()) return false;
    if (!loops_) {
        dominators_ = std::make_unique<DominatorTree>(const_cast<llvm::Function&>(f_));
        loops_ = std::make_unique<LoopInfo>(*dominators_);
    }
    const Loop* loop = loops_->getLoopFor(from);
    return !to->hasNPredecessors(1) || (loop && !loop->contains(to) && loop->contains(other));
}

int Selector::EdgeBlock(const BasicBlock* from, const BasicBlock* to) {
    size_t home = size_t(cur_ - mf_.blocks.data());
    int index = int(mf_.blocks.size());
    mf_.blocks.push_back({"L?" + std::to_string(number_) + "_" + std::to_string(index), {}});
    edgeBlocks_.push_back({index, blocks_[to]});
    cur_ = &mf_.blocks[index];
    PhiCopies(from, to);
    Emit(Op::Jmp, {Operand::B(blocks_[to])});
    cur_ = &mf_.blocks[home];
    return index;
}

// A phi used only in its own block, whose incoming values are not phis
// of that block and whose predecessors' branches do not test its phis,
// is written directly at the predecessors' ends: no value is lost and no
// copy at the top is needed. So is one of a loop's header used only within
// the loop, when each predecessor in the loop goes on only to the header or
// out of the loop: every path from a write comes to the header first.
bool Selector::Direct(const PHINode* phi) {
    auto it = direct_.find(phi);
    if (it != direct_.end()) return it->second;
    const BasicBlock* bb = phi->getParent();
    auto isPhiHere = [&](const Value* v) {
        auto* p = dyn_cast<PHINode>(v);
        return p && p->getParent() == bb;
    };
    bool ok = true;
    const Loop* loop = nullptr;
    // a folded instruction (an address, a compare) reads the phi where its
    // own users are
    std::vector<const Value*> readers = {phi};
    while (ok && !readers.empty()) {
        const Value* v = readers.back();
        readers.pop_back();
        for (const auto* u : v->users()) {
            auto* in = cast<Instruction>(u);
            if (isa<PHINode>(in)) ok = false;
            if (folded_.count(in)) readers.push_back(in);
            if (in->getParent() == bb || !ok) continue;
            if (!loop) loop = LoopHeadedBy(bb);
            if (!loop || !loop->contains(in->getParent())) ok = false;
        }
    }
    for (unsigned k = 0; ok && loop && k < phi->getNumIncomingValues(); ++k) {
        const BasicBlock* from = phi->getIncomingBlock(k);
        if (!loop->contains(from)) continue;
        for (const BasicBlock* next : successors(from))
            if (next != bb && loop->contains(next)) ok = false;
    }
    for (unsigned k = 0; ok && k < phi->getNumIncomingValues(); ++k) {
        const Value* v = phi->getIncomingValue(k);
        if (isPhiHere(v) && v != phi) ok = false;
        const Instruction* term = phi->getIncomingBlock(k)->getTerminator();
        const Value* cond = nullptr;
        if (auto* br = dyn_cast<BranchInst>(term); br && br->isConditional())
            cond = br->getCondition();
        if (auto* sw = dyn_cast<SwitchInst>(term)) cond = sw->getCondition();
        if (cond && isPhiHere(cond)) ok = false;
        if (auto* cmp = dyn_cast_or_null<ICmpInst>(cond))
            if (isPhiHere(cmp->getOperand(0)) || isPhiHere(cmp->getOperand(1))) ok = false;
    }
    return direct_[phi] = ok;
}

const std::vector<int>& Selector::PhiPass(const PHINode* phi) {
    if (Direct(phi)) return VRegs(phi);
    auto it = phiPass_.find(phi);
    if (it != phiPass_.end()) return it->second;
    std::vector<int> regs;
    for (size_t i = 0; i < VRegs(phi).size(); ++i) regs.push_back(mf_.NewVReg());
    return phiPass_[phi] = regs;
}

void Selector::PhiReceives(const BasicBlock* bb) {
    // at the top of the block, emitted once
    if (!received_.insert(bb).second) return;
    std::vector<Instr> saved;
    std::swap(saved, cur_->instrs);
    for (const auto& phi : bb->phis()) {
        if (Direct(&phi)) continue;
        const auto& d = VRegs(&phi);
        const auto& pass = PhiPass(&phi);
        for (size_t i = 0; i < d.size(); ++i) Mov(Operand::V(d[i]), Operand::V(pass[i]));
    }
    for (auto& in : saved) cur_->instrs.push_back(std::move(in));
}

void Selector::Jump(const BasicBlock* to) { Emit(Op::Jmp, {Operand::B(blocks_[to])}); }

void Selector::JumpIf(Cond c, int to) {
    Instr in;
    in.op = Op::Jcc;
    in.cond = c;
    in.ops = {Operand::B(to)};
    Emit(std::move(in));
}

void Selector::LowerBr(const BranchInst& br) {
    const BasicBlock* from = br.getParent();
    if (br.isUnconditional()) {
        PhiCopies(from);
        ReceiveAtSuccessors(from);
        return Jump(br.getSuccessor(0));
    }
    const BasicBlock* to[2] = {br.getSuccessor(0), br.getSuccessor(1)};
    bool onEdge[2] = {CopiesOnEdge(from, to[0], to[1]), CopiesOnEdge(from, to[1], to[0])};
    // a chain jumps to each side from several of its compares: each side's
    // copies run on its own edge, and nothing the compares read lives
    // across them
    bool chain = chains_.count(dyn_cast<Instruction>(br.getCondition())) > 0;
    for (int k = 0; k < 2; ++k) onEdge[k] |= chain && to[0] != to[1] && !to[k]->phis().empty();
    // the copies that stay go after the compare when they leave the flags
    // alone: a value the compare reads then ends at its copy, which
    // coalesces with it
    std::vector<Instr> copies;
    std::swap(copies, cur_->instrs);
    for (int k = 0; k < 2; ++k)
        if (!onEdge[k] && (k == 0 || to[1] != to[0])) PhiCopies(from, to[k]);
    std::swap(copies, cur_->instrs);
    bool flagsKept = !chain;
    for (const auto& in : copies) flagsKept &= FlagsChanged(in) == 0;
    auto place = [&] {
        for (auto& in : copies) cur_->instrs.push_back(std::move(in));
        copies.clear();
    };
    if (!flagsKept) place();
    ReceiveAtSuccessors(from);
    int target[2];
    if (chain) {
        for (int k = 0; k < 2; ++k) target[k] = onEdge[k] ? EdgeBlock(from, to[k]) : blocks_[to[k]];
        return BranchChain(br.getCondition(), target[0], target[1]);
    }
    Cond c = Condition(br.getCondition());
    place();
    for (int k = 0; k < 2; ++k) target[k] = onEdge[k] ? EdgeBlock(from, to[k]) : blocks_[to[k]];
    JumpIf(c, target[0]);
    Emit(Op::Jmp, {Operand::B(target[1])});
}

void Selector::ReceiveAtSuccessors(const BasicBlock* bb) {
    for (const auto* succ : successors(bb)) {
        Block* saved = cur_;
        cur_ = &mf_.blocks[blocks_[succ]];
        PhiReceives(succ);
        cur_ = saved;
    }
}

}  // namespace ir86
