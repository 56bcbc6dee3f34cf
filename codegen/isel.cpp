// Instruction selection's core: the values and their virtual registers, the
// emission of machine instructions with their register classes, and the
// dispatch over the IR's opcodes. The concerns each have a file of their own
// (see isel_internal.h).
#include "codegen/isel.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/DebugInfoMetadata.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/Module.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Transforms/Utils/Local.h>

#include "codegen/congruent_phis.h"
#include "codegen/expand_intrinsics.h"
#include "codegen/isel_internal.h"
#include "codegen/layout.h"
#include "codegen/multiply_by_constant.h"
#include "codegen/narrow_integers.h"
#include "codegen/prepare_interrupts.h"
#include "codegen/scalarize_vectors.h"
#include "codegen/select_branches.h"
#include "codegen/share_addresses.h"
#include "codegen/sink_increments.h"
#include "codegen/stepped_exit_tests.h"
#include "codegen/wide_integers.h"
#include "codegen/widen_odd_integers.h"

namespace ir86 {

using namespace llvm;

namespace {

bool IsPlainName(const std::string& s) {
    if (s.empty() || !(isalpha(uint8_t(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(isalnum(uint8_t(c)) || c == '_')) return false;
    return true;
}

}  // namespace

std::string Printed(const Value& v) {
    std::string text;
    raw_string_ostream out(text);
    v.print(out);
    out.flush();
    size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? text : text.substr(start);
}

SymbolNames::SymbolNames(const Module& module) {
    int n = 0;
    auto name = [&](const GlobalValue& g) {
        std::string s = g.getName().str();
        // nasm takes "$name" as a name even where name is a reserved word
        // (near, loop, ...); C++ and runtime names start with "_"
        if (!g.hasLocalLinkage() || IsPlainName(s))
            names_[&g] = s.empty() || s[0] == '_' ? s : "$" + s;
        else
            names_[&g] = "L?g" + std::to_string(n++);
    };
    for (const auto& f : module) name(f);
    for (const auto& g : module.globals()) name(g);
}

const std::string& SymbolNames::Of(const GlobalValue* value) const {
    auto it = names_.find(value);
    if (it == names_.end()) throw CannotTranslate("no name for " + value->getName().str());
    return it->second;
}

ir86::Function Selector::Run() {
    mf_.name = f_.getName().str();
    mf_.label = names_.Of(&f_);
    int index = 0;
    for (const auto& bb : f_) {
        blocks_[&bb] = index;
        mf_.blocks.push_back({"L?" + std::to_string(number_) + "_" + std::to_string(index), {}});
        ++index;
    }
    // what needs no value of its own: the locals, the compares used only by
    // the branch or select after them, the addresses only loads and stores use
    PlanFrame();
    PlanCompares();
    PlanAddresses();
    for (const auto& bb : f_) {
        cur_ = &mf_.blocks[blocks_[&bb]];
        if (&bb == &f_.getEntryBlock()) {
            LowerEntry();
            SaveStackPointer();
        }
        for (const auto& in : bb) {
            inst_ = &in;
            if (folded_.count(&in)) continue;
            if (in.use_empty() && wouldInstructionBeTriviallyDead(const_cast<Instruction*>(&in)))
                continue;
            Lower(in);
        }
    }
    if (!edgeBlocks_.empty()) {
        std::vector<int> order;
        for (int b = 0; b <= index; ++b) {
            for (const auto& e : edgeBlocks_)
                if (e.before == b) order.push_back(e.block);
            if (b < index) order.push_back(b);
        }
        ReorderBlocks(mf_, order);
    }
    return std::move(mf_);
}

namespace {

bool IsWideFloat(const Type* t) { return t->isFloatingPointTy() && !t->isFloatTy(); }

// An instruction that computes in or takes a floating type wider than float.
bool UsesWideFloat(const Value& v) {
    if (IsWideFloat(v.getType())) return true;
    if (auto* in = dyn_cast<Instruction>(&v))
        for (const auto& op : in->operands())
            if (IsWideFloat(op->getType())) return true;
    return false;
}

}  // namespace

// Only float has soft-float helpers: a program that computes in double is
// told where, by its source line when it was compiled with debug
// information, so that it can say float there.
void Selector::Refuse(const Value& what) {
    if (UsesWideFloat(what)) {
        std::string where;
        if (auto* in = dyn_cast<Instruction>(&what); in && in->getDebugLoc()) {
            const DebugLoc& loc = in->getDebugLoc();
            where = " at " + loc->getFilename().str() + ":" + std::to_string(loc.getLine());
        }
        throw CannotTranslate(mf_.name + ": cannot translate double" + where +
                              " (only float is supported): " + Printed(what));
    }
    throw CannotTranslate(mf_.name + ": cannot translate: " + Printed(what));
}

void Selector::RefuseCurrent() {
    if (!inst_) throw CannotTranslate(mf_.name + ": cannot translate: its arguments");
    Refuse(*inst_);
}

int Selector::Parts(Type* t) {
    if (t->isPointerTy()) return 1;
    if (t->isFloatTy()) return 2;
    if (t->isIntegerTy()) {
        unsigned w = t->getIntegerBitWidth();
        if (w == 1 || w == 8 || w == 16) return 1;
        if (w == 32) return 2;
        if (w == 64) return 4;
        if (w % 64 == 0) return int(w / 16);
    }
    if (IsComposite(t)) return CompositeParts(t);
    RefuseCurrent();
}

bool Selector::Representable(Type* t) {
    if (t->isPointerTy() || t->isFloatTy()) return true;
    if (IsComposite(t)) {
        std::vector<Leaf> leaves;
        LeavesOf(t, dl_, 0, leaves);
        for (const auto& leaf : leaves)
            if (!Representable(leaf.type)) return false;
        return true;
    }
    if (!t->isIntegerTy()) return false;
    unsigned w = t->getIntegerBitWidth();
    return w == 1 || w == 8 || w == 16 || w == 32 || w % 64 == 0;
}

unsigned Selector::Width(Type* t) {
    if (t->isPointerTy()) return 16;
    if (t->isFloatTy()) return 32;
    return t->getIntegerBitWidth();
}

const std::vector<int>& Selector::VRegs(const Value* v) {
    auto it = vals_.find(v);
    if (it != vals_.end()) return it->second;
    if (!Representable(v->getType()) && !v->getType()->isVoidTy()) Refuse(*v);
    std::vector<int> regs;
    int n = Parts(v->getType());
    for (int i = 0; i < n; ++i) regs.push_back(mf_.NewVReg());
    return vals_[v] = regs;
}

// Emission.
// Narrows the register class of an operand, or (with copy, or when the
// classes do not meet) gives the instruction a copy in a register of the
// class; the allocator coalesces the copy when it can.
void Selector::Constrain(Instr& in, Operand& o, RegMask mask, bool read, bool written,
                         std::vector<Instr>& after, bool copy) {
    if (!o.IsReg() || !o.reg.IsVirtual()) return;
    RegMask& allowed = mf_.vregs[o.reg.v].allowed;
    if ((allowed & mask) == allowed) return;
    if ((allowed & mask) && !copy) {
        allowed &= mask;
        return;
    }
    int t = mf_.NewVReg(mask);
    if (read) cur_->instrs.push_back(MakeMov(Operand::V(t), o));
    if (written) after.push_back(MakeMov(o, Operand::V(t)));
    o = Operand::V(t);
    (void)in;
}

void Selector::ConstrainMemory(Instr& in, Memory& m) {
    std::vector<Instr> none;
    auto fix = [&](RegRef& r, RegMask mask) {
        Operand o = Operand::R(r);
        Constrain(in, o, mask, true, false, none);
        r = o.reg;
    };
    if (m.frame >= 0) {
        if (m.index.IsSet()) fix(m.index, IndexRegs);
    } else if (m.base.IsSet() && m.index.IsSet()) {
        if (m.base.IsVirtual() &&
            ((mf_.vregs[m.base.v].allowed & Bit(Reg::BX)) == 0 || narrowable_.count(m.base.v))) {
            fix(m.base, Bit(Reg::BX));
        } else {
            Operand o = Operand::R(m.base);
            Constrain(in, o, Bit(Reg::BX), true, false, none, true);
            m.base = o.reg;
        }
        fix(m.index, IndexRegs);
    } else if (m.base.IsSet()) {
        fix(m.base, BaseRegs);
    }
}

void Selector::Emit(Instr in) {
    std::vector<Instr> after;
    for (auto& o : in.ops)
        if (o.kind == Operand::Mem) ConstrainMemory(in, o.mem);
    if (in.byte) {
        bool readsFirst = ReadsOperand(in, 0);
        bool writesFirst = WritesOperand(in, 0);
        std::map<int, int> copies;  // one copy per value in the instruction
        for (size_t i = 0; i < in.ops.size(); ++i) {
            // a count in CL is fixed already
            if (i == 1 && FactsOf(in.op).Has(CountInCl) && in.ops[1].IsReg() &&
                !in.ops[1].reg.IsVirtual())
                continue;
            Operand& o = in.ops[i];
            if (o.IsReg() && o.reg.IsVirtual() && copies.count(o.reg.v)) {
                o = Operand::V(copies[o.reg.v]);
                continue;
            }
            int original = o.IsReg() ? o.reg.v : -1;
            Constrain(in, o, ByteRegs, i > 0 || readsFirst, i == 0 && writesFirst, after, true);
            if (original >= 0 && o.reg.v != original) copies[original] = o.reg.v;
        }
    }
    cur_->instrs.push_back(std::move(in));
    for (auto& a : after) cur_->instrs.push_back(std::move(a));
}

void Selector::Emit(Op op, std::vector<Operand> ops, bool byte) {
    Instr in;
    in.op = op;
    in.byte = byte;
    in.ops = std::move(ops);
    Emit(std::move(in));
}

Operand Selector::InReg(Operand o) {
    if (o.IsReg()) return o;
    int t = mf_.NewVReg();
    Mov(Operand::V(t), o);
    return Operand::V(t);
}

std::vector<Operand> Selector::Get(const Value* v) {
    std::vector<Operand> out;
    if (auto* ci = dyn_cast<ConstantInt>(v)) {
        const APInt& a = ci->getValue();
        unsigned w = a.getBitWidth();
        if (w == 1) return {Operand::I(a.getZExtValue())};
        if (w == 8) return {Operand::I(int8_t(a.getZExtValue()))};
        int n = Parts(v->getType());
        for (int i = 0; i < n; ++i) out.push_back(Operand::I(Word(a.lshr(16 * i).getZExtValue())));
        return out;
    }
    if (auto* cf = dyn_cast<ConstantFP>(v)) {
        if (!v->getType()->isFloatTy()) RefuseCurrent();
        uint32_t bits = uint32_t(cf->getValueAPF().bitcastToAPInt().getZExtValue());
        return {Operand::I(Word(bits)), Operand::I(Word(bits >> 16))};
    }
    if (isa<ConstantPointerNull>(v) || isa<UndefValue>(v) || isa<ConstantAggregateZero>(v)) {
        int n = Parts(v->getType());
        for (int i = 0; i < n; ++i) out.push_back(Operand::I(0));
        return out;
    }
    if (isa<Constant>(v) && IsComposite(v->getType())) return GetComposite(cast<Constant>(v));
    if (auto* c = dyn_cast<Constant>(v)) {
        std::string sym;
        int32_t off = 0;
        if (SymbolOffset(c, sym, off)) {
            out.push_back(sym.empty() ? Operand::I(Word(off)) : Operand::S(sym, off));
            for (int i = 1; i < Parts(v->getType()); ++i) out.push_back(Operand::I(0));
            return out;
        }
        if (auto* ce = dyn_cast<ConstantExpr>(c)) {
            // The instruction made from the expression has no users, so
            // its registers are made first: lowering that looks at the
            // uses (a call's result) must still deliver the value.
            Instruction* in = const_cast<ConstantExpr*>(ce)->getAsInstruction();
            VRegs(in);
            const Instruction* saved = inst_;
            inst_ = in;
            Lower(*in);
            inst_ = saved;
            auto regs = vals_[in];
            vals_.erase(in);
            in->deleteValue();
            if (regs.size() != size_t(Parts(v->getType()))) Refuse(*v);
            for (int r : regs) out.push_back(Operand::V(r));
            return out;
        }
        Refuse(*v);
    }
    int frame = -1;
    std::string sym;
    int32_t disp = 0;
    if (isa<Instruction>(v) && StaticAddress(v, frame, sym, disp)) {
        if (frame < 0) return {sym.empty() ? Operand::I(Word(disp)) : Operand::S(sym, disp)};
        Memory m;
        m.frame = frame;
        m.disp = disp;
        Operand t = NewV();
        Emit(Op::Lea, {t, Operand::M(m)});
        return {t};
    }
    for (int r : VRegs(v)) out.push_back(Operand::V(r));
    return out;
}

// The dispatch over the IR's opcodes; each concern lowers in a file of its own.
void Selector::Lower(const Instruction& in) {
    switch (in.getOpcode()) {
        case Instruction::Add:
        case Instruction::Sub:
            if (LowerConditionalStep(in)) return;
            [[fallthrough]];
        case Instruction::And:
        case Instruction::Or:
        case Instruction::Xor:
            return LowerBitwiseOrAdd(in);
        case Instruction::Mul:
            return LowerMul(in);
        case Instruction::UDiv:
        case Instruction::SDiv:
        case Instruction::URem:
        case Instruction::SRem:
            return LowerDivision(in);
        case Instruction::Shl:
        case Instruction::LShr:
        case Instruction::AShr:
            return LowerShift(in);
        case Instruction::ICmp:
            return LowerICmpValue(cast<ICmpInst>(in));
        case Instruction::Select:
            return LowerSelect(cast<SelectInst>(in));
        case Instruction::PHI:
            return;  // copies at the predecessors' ends
        case Instruction::Br:
            return LowerBr(cast<BranchInst>(in));
        case Instruction::Switch:
            return LowerSwitch(cast<SwitchInst>(in));
        case Instruction::Ret:
            return LowerRet(cast<ReturnInst>(in));
        case Instruction::Unreachable:
            return LowerUnreachable(cast<UnreachableInst>(in));
        case Instruction::Call:
            return LowerCall(cast<CallInst>(in));
        case Instruction::Load:
            if (IsComposite(in.getType())) return LowerCompositeLoad(cast<LoadInst>(in));
            return LowerLoad(cast<LoadInst>(in));
        case Instruction::Store:
            if (IsComposite(in.getOperand(0)->getType()))
                return LowerCompositeStore(cast<StoreInst>(in));
            return LowerStore(cast<StoreInst>(in));
        case Instruction::GetElementPtr:
            return LowerGep(cast<GetElementPtrInst>(in));
        case Instruction::Alloca:
            return LowerDynamicAlloca(cast<AllocaInst>(in));
        case Instruction::VAArg:
            return LowerVaArg(cast<VAArgInst>(in));
        case Instruction::ExtractValue:
            return LowerExtractValue(cast<ExtractValueInst>(in));
        case Instruction::InsertValue:
            return LowerInsertValue(cast<InsertValueInst>(in));
        case Instruction::ExtractElement:
            return LowerExtractElement(cast<ExtractElementInst>(in));
        case Instruction::InsertElement:
            return LowerInsertElement(cast<InsertElementInst>(in));
        case Instruction::ShuffleVector:
            return LowerShuffleVector(cast<ShuffleVectorInst>(in));
        case Instruction::ZExt:
        case Instruction::SExt:
        case Instruction::Trunc:
            return LowerCast(in);
        case Instruction::PtrToInt:
            if (Width(in.getType()) == 1) {
                // the address's low bit, as an i1 fills its register
                Operand d = Operand::V(VRegs(&in)[0]);
                Mov(d, Get1(in.getOperand(0)));
                Emit(Op::And, {d, Operand::I(1)});
                return;
            }
            return LowerCopyCast(in);
        case Instruction::BitCast:
            if (!SameWords(in.getType(), in.getOperand(0)->getType())) RefuseCurrent();
            return LowerCopyCast(in);
        case Instruction::IntToPtr:
        case Instruction::Freeze:
            return LowerCopyCast(in);
        case Instruction::FAdd:
        case Instruction::FSub:
        case Instruction::FMul:
        case Instruction::FDiv:
            return LowerFloatBinary(in);
        case Instruction::FNeg: {
            auto a = Get(in.getOperand(0));
            const auto& d = VRegs(&in);
            Mov(Operand::V(d[0]), a[0]);
            Mov(Operand::V(d[1]), a[1]);
            Emit(Op::Xor, {Operand::V(d[1]), Operand::I(Word(0x8000))});
            return;
        }
        case Instruction::FCmp:
            return LowerFCmp(cast<FCmpInst>(in));
        case Instruction::SIToFP:
        case Instruction::UIToFP:
        case Instruction::FPToSI:
        case Instruction::FPToUI:
            return LowerFloatConvert(in);
        default:
            RefuseCurrent();
    }
}

void Selector::CheckInt(const Instruction& in) {
    if (!in.getType()->isIntegerTy() && !in.getType()->isPointerTy()) RefuseCurrent();
}

ir86::Function SelectFunction(const llvm::Function& function, const SymbolNames& names,
                              int number) {
    // The module's own function is rewritten into what the selector takes,
    // just before it is selected; nothing reads its old form after.
    auto& f = const_cast<llvm::Function&>(function);
    ScalarizeVectors(f);
    ExpandIntrinsics(f);
    WidenOddIntegers(f);
    ExpandWideIntegers(f);
    // after the interrupts' structures have gone into values, so that their
    // GEPs are still the ones PrepareInterrupts knows
    PrepareInterrupts(f);
    MergeCongruentPhis(f);
    BranchSelects(f);
    ShareAddresses(f);
    NarrowIntegers(f);
    MultiplyByConstants(f);
    TestSteppedValues(f);
    SinkIncrements(f);
    Selector s(function, names, number);
    return s.Run();
}

}  // namespace ir86
