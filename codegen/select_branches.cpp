// A select becomes "mov d, f; jcc over; mov d, t" with both arms computed
// before it, and a condition read by several selects is made 0 or 1 and
// tested by each. On the 8086, which has no conditional move, a branch costs
// what that jump does; so the selects of a block on one condition become
// one branch into a block of each arm's own work, and phis where the paths
// meet. The block splits at the first of them: what the later ones need from
// between is moved above the split when it has no effects and reads no
// memory, and a select whose operands cannot be so is left for a later round.
#include "codegen/select_branches.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/Instructions.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace ir86 {

using namespace llvm;

namespace {

// The fewest operations of the lighter arm that earn each arm a block.
constexpr size_t kArmsOfTheirOwn = 4;

// May run on one path only, or earlier, with the same value.
bool Movable(const Instruction& in) {
    return !isa<PHINode>(in) && !in.isTerminator() && !in.mayHaveSideEffects() &&
           !in.mayReadOrWriteMemory();
}

// The selects the pass turns into branches: of the values the selector
// holds in registers (a dead one it leaves out, one of a type it refuses it
// names), but logical and/or of i1 values (select c, true, x), which are
// branch chains of their own.
bool Candidate(const SelectInst& s) {
    Type* t = s.getType();
    return !s.use_empty() && !t->isIntegerTy(1) && !s.getCondition()->getType()->isVectorTy() &&
           (t->isIntegerTy() || t->isPointerTy() || t->isFloatTy());
}

// `x + zext c`, `x - zext c`, `x + sext c` as `select c, x +- 1, x`.
void CountsAsSelects(BasicBlock& bb, const Value* c) {
    std::vector<std::pair<Instruction*, CastInst*>> counts;
    for (Instruction& in : bb) {
        if (in.getOpcode() != Instruction::Add && in.getOpcode() != Instruction::Sub) continue;
        for (unsigned k = in.getOpcode() == Instruction::Add ? 0 : 1; k < 2; ++k) {
            auto* ext = dyn_cast<CastInst>(in.getOperand(k));
            if (ext && (isa<ZExtInst>(ext) || isa<SExtInst>(ext)) && ext->hasOneUse() &&
                ext->getOperand(0) == c) {
                counts.push_back({&in, ext});
                break;
            }
        }
    }
    for (auto [in, ext] : counts) {
        Value* x = in->getOperand(0) == ext ? in->getOperand(1) : in->getOperand(0);
        int64_t step = isa<SExtInst>(ext) ? -1 : 1;
        if (in->getOpcode() == Instruction::Sub) step = -step;
        IRBuilder<> b(in);
        Value* stepped = b.CreateAdd(x, ConstantInt::getSigned(x->getType(), step));
        Value* s = b.CreateSelect(ext->getOperand(0), stepped, x);
        in->replaceAllUsesWith(s);
        in->eraseFromParent();
        ext->eraseFromParent();
    }
}

class Splitter {
  public:
    explicit Splitter(BasicBlock& bb) : bb_(bb) {
        int n = 0;
        for (Instruction& in : bb) position_[&in] = n++;
    }

    // The selects of one condition that can become phis together, with
    // each arm's own work and what moves above the split.
    struct Plan {
        std::vector<SelectInst*> group;
        std::vector<std::set<Instruction*>> arms[2];
        std::set<Instruction*> hoisted;
        bool work = false;
        // what the branch saves: an arm's work on the path that does not
        // need it, or the tests of the condition but one
        bool Worth() const { return work || group.size() >= 2; }
    };

    Plan Group(const std::vector<SelectInst*>& selects) {
        first_ = selects.front();
        Plan plan;
        for (SelectInst* s : selects) {
            std::set<Instruction*> own[2];
            std::set<Instruction*> lift;
            bool ok = true;
            for (int k = 0; k < 2 && ok; ++k) {
                own[k] = Own(s, k);
                ok = Available(s->getOperand(1 + k), own[k], lift);
                for (Instruction* in : own[k])
                    for (Value* op : in->operands()) ok = ok && Available(op, own[k], lift);
            }
            if (!ok) continue;
            plan.group.push_back(s);
            plan.hoisted.insert(lift.begin(), lift.end());
            plan.work |= !own[0].empty() || !own[1].empty();
            plan.arms[0].push_back(std::move(own[0]));
            plan.arms[1].push_back(std::move(own[1]));
        }
        return plan;
    }

    // Splits the block at the first select of the plan, its selects made
    // phis. Returns the blocks made, which may hold selects still: the arms
    // and, unless the paths go on to the next block straight away, the
    // block after the split.
    std::vector<BasicBlock*> Split(Value* c, Plan plan) {
        auto& group = plan.group;
        auto& arms = plan.arms;
        auto& hoisted = plan.hoisted;
        first_ = group.front();
        // two arms of work need a jump from the end of one over the other,
        // which costs more than a few operations done on both paths: the
        // lighter arm's stay above the branch then
        size_t weight[2] = {0, 0};
        for (int k = 0; k < 2; ++k)
            for (const auto& own : arms[k]) weight[k] += own.size();
        if (weight[0] && weight[1] && std::min(weight[0], weight[1]) < kArmsOfTheirOwn) {
            int light = weight[1] <= weight[0] ? 1 : 0;
            for (auto& own : arms[light]) {
                hoisted.insert(own.begin(), own.end());
                own.clear();
            }
        }

        for (Instruction* in : Ordered(hoisted))
            if (in != first_) in->moveBefore(first_);
        // a compare above the split that only later instructions read goes
        // down with them, so that it still sets the flags for its branch or
        // select there instead of being kept as 0 or 1
        std::set<Instruction*> moved = hoisted;
        for (const auto& sets : arms)
            for (const auto& own : sets) moved.insert(own.begin(), own.end());
        for (Instruction* in : Ordered(ComparesForLater(c, moved))) in->moveBefore(FirstUser(in));
        LLVMContext& context = bb_.getContext();
        BasicBlock* tail = bb_.splitBasicBlock(first_, bb_.getName() + ".joined");
        BasicBlock* from[2] = {&bb_, &bb_};
        for (int k = 0; k < 2; ++k) {
            std::set<Instruction*> all;
            for (const auto& own : arms[k]) all.insert(own.begin(), own.end());
            // one of the two edges needs a block of its own for the phis
            if (all.empty() && !(k == 0 && Empty(arms[1]))) continue;
            BasicBlock* arm = BasicBlock::Create(context, bb_.getName() + (k ? ".else" : ".then"),
                                                 bb_.getParent(), tail);
            auto* br = BranchInst::Create(tail, arm);
            for (Instruction* in : Ordered(all)) in->moveBefore(br);
            from[k] = arm;
        }
        bb_.getTerminator()->eraseFromParent();
        BranchInst::Create(from[0] == &bb_ ? tail : from[0], from[1] == &bb_ ? tail : from[1], c,
                           &bb_);
        for (SelectInst* s : group) {
            PHINode* phi = PHINode::Create(s->getType(), 2, "", &*tail->getFirstInsertionPt());
            phi->addIncoming(s->getTrueValue(), from[0]);
            phi->addIncoming(s->getFalseValue(), from[1]);
            phi->takeName(s);
            s->replaceAllUsesWith(phi);
        }
        for (SelectInst* s : group) s->eraseFromParent();
        std::vector<BasicBlock*> made;
        for (BasicBlock* arm : from)
            if (arm != &bb_) made.push_back(arm);
        if (!Forward(tail, from)) made.push_back(tail);
        return made;
    }

  private:
    // A joining block of phis alone whose values only the phis of the block
    // after it read goes: each path goes on there, with its own values, so
    // that no copy is made twice. Returns whether it went.
    static bool Forward(BasicBlock* tail, BasicBlock* const from[2]) {
        auto* br = dyn_cast<BranchInst>(tail->getTerminator());
        if (!br || br->isConditional() || &*tail->getFirstNonPHIOrDbg() != br) return false;
        BasicBlock* next = br->getSuccessor(0);
        if (next == tail) return false;
        for (PHINode& phi : tail->phis())
            for (const User* u : phi.users())
                if (!isa<PHINode>(u) || cast<Instruction>(u)->getParent() != next) return false;
        for (PHINode& phi : next->phis()) {
            Value* v = phi.getIncomingValueForBlock(tail);
            auto* joined = dyn_cast<PHINode>(v);
            bool ours = joined && joined->getParent() == tail;
            phi.removeIncomingValue(tail, false);
            for (int k = 0; k < 2; ++k)
                phi.addIncoming(ours ? joined->getIncomingValueForBlock(from[k]) : v, from[k]);
        }
        for (int k = 0; k < 2; ++k) from[k]->getTerminator()->replaceSuccessorWith(tail, next);
        while (!tail->phis().empty()) tail->phis().begin()->eraseFromParent();
        tail->eraseFromParent();
        return true;
    }

    static bool Empty(const std::vector<std::set<Instruction*>>& sets) {
        return std::all_of(sets.begin(), sets.end(), [](const auto& s) { return s.empty(); });
    }

    bool Here(const Value* v) const {
        auto* in = dyn_cast<Instruction>(v);
        return in && in->getParent() == &bb_;
    }

    bool After(const Instruction* in) const { return position_.at(in) > position_.at(first_); }

    // The instructions of the block that only arm k of s reads.
    std::set<Instruction*> Own(SelectInst* s, int k) {
        std::set<Instruction*> own;
        auto later = [&](Instruction* a, Instruction* b) {
            return position_[a] > position_[b];
        };
        std::set<Instruction*, decltype(later)> work(later);
        Value* v = s->getOperand(1 + k);
        if (s->getOperand(2 - k) == v || v == s->getCondition()) return own;
        if (auto* in = dyn_cast<Instruction>(v); in && Here(in)) work.insert(in);
        while (!work.empty()) {
            Instruction* in = *work.begin();
            work.erase(work.begin());
            // another select on the condition is a phi of the split, not work
            auto* other = dyn_cast<SelectInst>(in);
            if (!Movable(*in) || in == s->getCondition() || own.count(in) ||
                (other && other->getCondition() == s->getCondition()))
                continue;
            bool only = true;
            for (const User* u : in->users())
                only &= u == s ? in != s->getOperand(2 - k) && in != s->getCondition()
                               : own.count(const_cast<Instruction*>(cast<Instruction>(u))) > 0;
            if (!only) continue;
            own.insert(in);
            for (Value* op : in->operands())
                if (auto* def = dyn_cast<Instruction>(op); def && Here(def)) work.insert(def);
        }
        return own;
    }

    // Whether v is there at the split, or in own, or can be moved above the
    // split (into lift, with what it needs).
    bool Available(Value* v, const std::set<Instruction*>& own, std::set<Instruction*>& lift) {
        auto* in = dyn_cast<Instruction>(v);
        // the first select is made a phi after the split
        if (in == first_) return false;
        if (!in || !Here(in) || own.count(in) || lift.count(in) || !After(in)) return true;
        if (!Movable(*in) || isa<SelectInst>(in)) return false;
        lift.insert(in);
        for (Value* op : in->operands())
            if (!Available(op, own, lift)) return false;
        return true;
    }

    // The compares above the split that only instructions after it read,
    // none of those moved.
    std::set<Instruction*> ComparesForLater(const Value* c, const std::set<Instruction*>& moved) {
        std::set<Instruction*> out;
        for (Instruction& in : bb_) {
            if (&in == first_) break;
            if (!isa<CmpInst>(in) || &in == c || in.use_empty()) continue;
            bool later = true;
            for (const User* u : in.users()) {
                auto* user = const_cast<Instruction*>(cast<Instruction>(u));
                later &= Here(user) && !isa<PHINode>(user) && !moved.count(user) &&
                         position_.at(user) > position_.at(first_);
            }
            if (later) out.insert(&in);
        }
        return out;
    }

    Instruction* FirstUser(Instruction* in) {
        Instruction* first = nullptr;
        for (User* u : in->users()) {
            auto* user = cast<Instruction>(u);
            if (!first || position_.at(user) < position_.at(first)) first = user;
        }
        return first;
    }

    std::vector<Instruction*> Ordered(const std::set<Instruction*>& set) {
        std::vector<Instruction*> out(set.begin(), set.end());
        std::sort(out.begin(), out.end(),
                  [&](Instruction* a, Instruction* b) { return position_[a] < position_[b]; });
        return out;
    }

    BasicBlock& bb_;
    std::map<const Instruction*, int> position_;
    SelectInst* first_ = nullptr;
};

// The selects of the block by condition, the condition of the first first.
std::vector<std::pair<Value*, std::vector<SelectInst*>>> SelectsByCondition(BasicBlock& bb) {
    std::vector<std::pair<Value*, std::vector<SelectInst*>>> out;
    for (Instruction& in : bb) {
        auto* s = dyn_cast<SelectInst>(&in);
        if (!s || !Candidate(*s)) continue;
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const auto& e) { return e.first == s->getCondition(); });
        if (it == out.end())
            out.push_back({s->getCondition(), {s}});
        else
            it->second.push_back(s);
    }
    return out;
}

}  // namespace

void BranchSelects(llvm::Function& f) {
    std::vector<BasicBlock*> work;
    for (BasicBlock& bb : f) work.push_back(&bb);
    while (!work.empty()) {
        BasicBlock* bb = work.back();
        work.pop_back();
        if (bb->isEHPad()) continue;
        for (auto& [c, selects] : SelectsByCondition(*bb)) {
            // a select whose condition is a constant is the optimiser's to fold
            if (isa<Constant>(c)) continue;
            if (!Splitter(*bb).Group(selects).Worth()) continue;
            // a count of the condition is an increment on one path then
            CountsAsSelects(*bb, c);
            std::vector<SelectInst*> all;
            for (Instruction& in : *bb)
                if (auto* s = dyn_cast<SelectInst>(&in);
                    s && s->getCondition() == c && Candidate(*s))
                    all.push_back(s);
            Splitter splitter(*bb);
            for (BasicBlock* made : splitter.Split(c, splitter.Group(all))) work.push_back(made);
            break;
        }
    }
}

}  // namespace ir86
