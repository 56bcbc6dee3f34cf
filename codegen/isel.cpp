#include "codegen/isel.h"

#include "codegen/constant_address.h"
#include "codegen/isel_interrupt.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/DataLayout.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/IntrinsicInst.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/Operator.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Transforms/Utils/Local.h>

#include <set>

namespace ir86 {

using namespace llvm;

namespace {

bool IsPlainName(const std::string& s) {
    if (s.empty() || !(isalpha(uint8_t(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(isalnum(uint8_t(c)) || c == '_')) return false;
    return true;
}

std::string Printed(const Value& v) {
    std::string text;
    raw_string_ostream out(text);
    v.print(out);
    out.flush();
    size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? text : text.substr(start);
}

}  // namespace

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

namespace {

constexpr int32_t Word(int64_t v) { return int32_t(int16_t(uint16_t(v))); }

int WordsOf(Type* t) {
    if (t->isIntegerTy())
        return t->getIntegerBitWidth() > 32 ? 4 : t->getIntegerBitWidth() > 16 ? 2 : 1;
    if (t->isFloatTy()) return 2;
    return 1;
}

// The internal convention: a function only this module calls, and only
// directly, takes its first argument words in AX DX BX CX; an argument that
// no longer fits, a byval one, and all after them go on the stack as in the
// external convention.
std::vector<std::vector<Reg>> ArgumentRegisters(const llvm::Function* f) {
    std::vector<std::vector<Reg>> plan;
    if (!f) return plan;
    plan.resize(f->arg_size());
    if (!f->hasLocalLinkage() || f->hasAddressTaken() || f->isVarArg() || f->isDeclaration())
        return plan;
    static const Reg order[] = {Reg::AX, Reg::DX, Reg::BX, Reg::CX};
    size_t next = 0;
    for (const auto& arg : f->args()) {
        if (arg.hasByValAttr()) break;
        size_t n = size_t(WordsOf(arg.getType()));
        if (next + n > 4) break;
        for (size_t i = 0; i < n; ++i) plan[arg.getArgNo()].push_back(order[next++]);
    }
    return plan;
}

class Selector {
  public:
    Selector(const llvm::Function& f, const SymbolNames& names, int number)
        : f_(f), dl_(f.getParent()->getDataLayout()), names_(names), number_(number) {}

    ir86::Function Run() {
        mf_.name = f_.getName().str();
        mf_.label = names_.Of(&f_);
        int index = 0;
        for (const auto& bb : f_) {
            blocks_[&bb] = index;
            mf_.blocks.push_back(
                {"L?" + std::to_string(number_) + "_" + std::to_string(index), {}});
            ++index;
        }
        PlanFolding();
        for (const auto& bb : f_) {
            cur_ = &mf_.blocks[blocks_[&bb]];
            if (&bb == &f_.getEntryBlock()) LowerEntry();
            for (const auto& in : bb) {
                inst_ = &in;
                if (folded_.count(&in)) continue;
                if (in.use_empty() &&
                    wouldInstructionBeTriviallyDead(const_cast<Instruction*>(&in)))
                    continue;
                Lower(in);
            }
        }
        return std::move(mf_);
    }

  private:
    [[noreturn]] void Refuse(const Value& what) {
        throw CannotTranslate(mf_.name + ": cannot translate: " + Printed(what));
    }
    [[noreturn]] void RefuseCurrent() {
        if (!inst_) throw CannotTranslate(mf_.name + ": cannot translate: its arguments");
        Refuse(*inst_);
    }

    int Parts(Type* t) {
        if (t->isPointerTy()) return 1;
        if (t->isFloatTy()) return 2;
        if (t->isIntegerTy()) {
            unsigned w = t->getIntegerBitWidth();
            if (w == 1 || w == 8 || w == 16) return 1;
            if (w == 32) return 2;
            if (w == 64) return 4;
        }
        RefuseCurrent();
    }
    bool Representable(Type* t) {
        if (t->isPointerTy() || t->isFloatTy()) return true;
        if (!t->isIntegerTy()) return false;
        unsigned w = t->getIntegerBitWidth();
        return w == 1 || w == 8 || w == 16 || w == 32 || w == 64;
    }
    unsigned Width(Type* t) {
        if (t->isPointerTy()) return 16;
        if (t->isFloatTy()) return 32;
        return t->getIntegerBitWidth();
    }

    const std::vector<int>& VRegs(const Value* v) {
        auto it = vals_.find(v);
        if (it != vals_.end()) return it->second;
        std::vector<int> regs;
        int n = Parts(v->getType());
        for (int i = 0; i < n; ++i) regs.push_back(mf_.NewVReg());
        return vals_[v] = regs;
    }

    // --- emission -------------------------------------------------------
    // Narrows the register class of an operand, or (with copy, or when the
    // classes do not meet) gives the instruction a copy in a register of the
    // class; the allocator coalesces the copy when it can.
    void Constrain(Instr& in, Operand& o, RegMask mask, bool read, bool written,
                   std::vector<Instr>& after, bool copy = false) {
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
    void ConstrainMemory(Instr& in, Memory& m) {
        std::vector<Instr> none;
        auto fix = [&](RegRef& r, RegMask mask) {
            Operand o = Operand::R(r);
            Constrain(in, o, mask, true, false, none);
            r = o.reg;
        };
        if (m.frame >= 0) {
            if (m.index.IsSet()) fix(m.index, IndexRegs);
        } else if (m.base.IsSet() && m.index.IsSet()) {
            if (m.base.IsVirtual() && ((mf_.vregs[m.base.v].allowed & Bit(Reg::BX)) == 0 ||
                                       narrowable_.count(m.base.v))) {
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
    void Emit(Instr in) {
        std::vector<Instr> after;
        for (auto& o : in.ops)
            if (o.kind == Operand::Mem) ConstrainMemory(in, o.mem);
        if (in.byte) {
            bool readsFirst = in.op != Op::Mov && in.op != Op::SetCc;
            bool writesFirst = in.op != Op::Cmp && in.op != Op::Test && in.op != Op::Push;
            std::map<int, int> copies;  // one copy per value in the instruction
            for (size_t i = 0; i < in.ops.size(); ++i) {
                if (i == 1 && in.ops[1].IsReg() && !in.ops[1].reg.IsVirtual()) continue;  // CL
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
    void Emit(Op op, std::vector<Operand> ops, bool byte = false) {
        Instr in;
        in.op = op;
        in.byte = byte;
        in.ops = std::move(ops);
        Emit(std::move(in));
    }
    void Mov(Operand d, Operand s, bool byte = false) { Emit(Op::Mov, {d, s}, byte); }
    Operand InReg(Operand o) {
        if (o.IsReg()) return o;
        int t = mf_.NewVReg();
        Mov(Operand::V(t), o);
        return Operand::V(t);
    }
    Operand NewV() { return Operand::V(mf_.NewVReg()); }

    // --- operands -------------------------------------------------------
    bool SymbolOffset(const Constant* c, std::string& sym, int32_t& off) {
        int64_t offset = 0;
        if (!ir86::SymbolOffset(c, names_, dl_, sym, offset)) return false;
        off = int32_t(offset);
        return true;
    }

    std::vector<Operand> Get(const Value* v) {
        std::vector<Operand> out;
        if (auto* ci = dyn_cast<ConstantInt>(v)) {
            const APInt& a = ci->getValue();
            unsigned w = a.getBitWidth();
            if (w == 1) return {Operand::I(a.getZExtValue())};
            if (w == 8) return {Operand::I(int8_t(a.getZExtValue()))};
            int n = Parts(v->getType());
            for (int i = 0; i < n; ++i)
                out.push_back(Operand::I(Word(a.lshr(16 * i).getZExtValue())));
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
        if (auto* c = dyn_cast<Constant>(v)) {
            std::string sym;
            int32_t off = 0;
            if (SymbolOffset(c, sym, off)) {
                out.push_back(Operand::S(sym, off));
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
            if (frame < 0) return {Operand::S(sym, disp)};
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
    Operand Get1(const Value* v) { return Get(v)[0]; }

    // --- addresses ------------------------------------------------------
    // A local's or a global's address plus a constant: no register needed.
    bool StaticAddress(const Value* p, int& frame, std::string& sym, int32_t& disp) {
        if (auto* a = dyn_cast<AllocaInst>(p)) {
            auto it = allocas_.find(a);
            if (it == allocas_.end()) return false;
            frame = it->second;
            return true;
        }
        if (auto* bc = dyn_cast<BitCastInst>(p); bc && bc->getType()->isPointerTy())
            return StaticAddress(bc->getOperand(0), frame, sym, disp);
        if (auto* gep = dyn_cast<GetElementPtrInst>(p)) {
            APInt offset(16, 0);
            if (!gep->accumulateConstantOffset(dl_, offset)) return false;
            if (!StaticAddress(gep->getPointerOperand(), frame, sym, disp)) return false;
            disp += int32_t(offset.getSExtValue());
            return true;
        }
        if (auto* c = dyn_cast<Constant>(p)) {
            int32_t off = 0;
            if (!SymbolOffset(c, sym, off)) return false;
            disp += off;
            return true;
        }
        return false;
    }

    struct Terms {
        int frame = -1;
        std::string sym;
        int32_t disp = 0;
        std::vector<RegRef> regs;
    };
    void AddValueTerm(const Value* p, Terms& t) {
        Operand o = Get1(p);
        if (o.kind == Operand::Symbol && t.sym.empty() && t.frame < 0) {
            t.sym = o.symbol;
            t.disp += o.imm;
        } else if (o.kind == Operand::Immediate) {
            t.disp += o.imm;
        } else {
            t.regs.push_back(InReg(o).reg);
        }
    }
    void Decompose(const Value* p, Terms& t) {
        if (auto* a = dyn_cast<AllocaInst>(p)) {
            auto it = allocas_.find(a);
            if (it != allocas_.end() && t.frame < 0 && t.sym.empty()) {
                t.frame = it->second;
                return;
            }
        }
        int sframe = -1;
        std::string ssym;
        int32_t sdisp = 0;
        bool isStatic = StaticAddress(p, sframe, ssym, sdisp);
        auto* instr = dyn_cast<Instruction>(p);
        bool useValue = instr && materialized_.count(instr) && !isStatic;
        if (auto* bc = dyn_cast<BitCastInst>(p); bc && bc->getType()->isPointerTy() && !useValue)
            return Decompose(bc->getOperand(0), t);
        if (auto* gep = dyn_cast<GetElementPtrInst>(p); gep && !useValue) {
            APInt offset(16, 0);
            if (gep->accumulateConstantOffset(dl_, offset)) {
                t.disp += int32_t(offset.getSExtValue());
                return Decompose(gep->getPointerOperand(), t);
            }
        }
        if (auto* gep = dyn_cast<GetElementPtrInst>(p); gep && !materialized_.count(gep)) {
            const Value* index = nullptr;
            int32_t disp = 0;
            unsigned scale = 1;
            if (ByteIndexed(gep, index, disp, &scale)) {
                t.disp += disp;
                if (scale == 1) {
                    AddValueTerm(index, t);
                } else {
                    // the one use of this address scales its index here
                    Operand scaled = NewV();
                    Mov(scaled, Get1(index));
                    int shift = 0;
                    while ((1u << shift) != scale) ++shift;
                    Repeat(Op::Shl, {scaled}, shift);
                    narrowable_.insert(scaled.reg.v);
                    t.regs.push_back(scaled.reg);
                }
                return Decompose(gep->getPointerOperand(), t);
            }
        }
        AddValueTerm(p, t);
    }
    // A GEP whose only variable index is scaled by 1 (arrays of bytes).
    // With `scale`, also one index scaled by a power of two when the GEP has
    // a single use.
    bool ByteIndexed(const GetElementPtrInst* gep, const Value*& index, int32_t& disp,
                     unsigned* scale = nullptr) {
        Type* t = gep->getSourceElementType();
        disp = 0;
        index = nullptr;
        bool first = true;
        for (auto it = gep->idx_begin(); it != gep->idx_end(); ++it) {
            const Value* idx = it->get();
            uint64_t size;
            if (first) {
                size = dl_.getTypeAllocSize(t);
                first = false;
            } else if (auto* st = dyn_cast<StructType>(t)) {
                unsigned field = unsigned(cast<ConstantInt>(idx)->getZExtValue());
                disp += int32_t(dl_.getStructLayout(st)->getElementOffset(field));
                t = st->getElementType(field);
                continue;
            } else if (auto* at = dyn_cast<ArrayType>(t)) {
                t = at->getElementType();
                size = dl_.getTypeAllocSize(t);
            } else {
                return false;
            }
            if (auto* c = dyn_cast<ConstantInt>(idx)) {
                disp += int32_t(c->getSExtValue() * int64_t(size));
            } else {
                if (index || Width(idx->getType()) != 16) return false;
                bool power = size <= 8 && (size & (size - 1)) == 0;
                if (size != 1 && !(scale && power && gep->hasOneUse())) return false;
                if (scale) *scale = unsigned(size);
                index = idx;
            }
        }
        return index != nullptr;
    }
    Memory Address(const Value* p) {
        Terms t;
        Decompose(p, t);
        Memory m;
        m.frame = t.frame;
        m.symbol = t.sym;
        m.disp = t.disp;
        size_t maxRegs = t.frame >= 0 ? 1 : 2;
        while (t.regs.size() > maxRegs) {
            Operand sum = NewV();
            Mov(sum, Operand::R(t.regs[t.regs.size() - 2]));
            Emit(Op::Add, {sum, Operand::R(t.regs.back())});
            t.regs.pop_back();
            t.regs.back() = sum.reg;
        }
        if (t.frame >= 0) {
            if (!t.regs.empty()) m.index = t.regs[0];
        } else {
            // a temporary made for this address takes the BX base
            if (t.regs.size() == 2 && t.regs[1].IsVirtual() && narrowable_.count(t.regs[1].v))
                std::swap(t.regs[0], t.regs[1]);
            if (t.regs.size() >= 1) m.base = t.regs[0];
            if (t.regs.size() == 2) m.index = t.regs[1];
        }
        return m;
    }
    static Operand At(Memory m, int32_t extra) {
        m.disp += extra;
        return Operand::M(std::move(m));
    }

    // Which instructions need no value of their own: compares used only by
    // the branch or select right after them, and addresses used only by
    // loads and stores.
    void PlanFolding() {
        for (const auto& bb : f_) {
            for (const auto& in : bb) {
                if (auto* a = dyn_cast<AllocaInst>(&in)) {
                    auto* size = dyn_cast<ConstantInt>(a->getArraySize());
                    if (!size || &bb != &f_.getEntryBlock()) continue;
                    FrameObject fo;
                    fo.size =
                        int(dl_.getTypeAllocSize(a->getAllocatedType()) * size->getZExtValue());
                    if (fo.size == 0) fo.size = 1;
                    allocas_[a] = int(mf_.frame.size());
                    mf_.frame.push_back(fo);
                    folded_.insert(&in);
                }
            }
        }
        for (const auto& bb : f_) {
            for (const auto& in : bb) {
                if (auto* cmp = dyn_cast<ICmpInst>(&in)) {
                    if (cmp->hasOneUse()) {
                        auto* user = cast<Instruction>(*cmp->user_begin());
                        bool next = user->getParent() == &bb &&
                                    (isa<BranchInst>(user) ||
                                     (isa<SelectInst>(user) && user->getOperand(0) == cmp));
                        if (next && Parts(cmp->getOperand(0)->getType()) <= 2) folded_.insert(&in);
                    }
                }
            }
        }
        // Addresses fold into the loads and stores that use them when they
        // decompose into base, byte index and displacement, and nothing else
        // needs their value.
        auto isAddress = [](const Instruction* in) {
            return isa<GetElementPtrInst>(in) ||
                   (isa<BitCastInst>(in) && in->getType()->isPointerTy());
        };
        for (const auto& bb : f_)
            for (const auto& in : bb) {
                if (!isAddress(&in)) continue;
                bool fold = !in.use_empty();
                if (auto* gep = dyn_cast<GetElementPtrInst>(&in)) {
                    APInt offset(16, 0);
                    const Value* index;
                    int32_t disp;
                    unsigned scaleUnused = 1;
                    if (!gep->accumulateConstantOffset(dl_, offset) &&
                        !ByteIndexed(gep, index, disp, &scaleUnused))
                        fold = false;
                }
                for (const auto* u : in.users()) {
                    if (auto* l = dyn_cast<LoadInst>(u); l && l->getPointerOperand() == &in)
                        continue;
                    if (auto* st = dyn_cast<StoreInst>(u);
                        st && st->getPointerOperand() == &in && st->getValueOperand() != &in)
                        continue;
                    if (auto* g = dyn_cast<GetElementPtrInst>(u);
                        g && g->getPointerOperand() == &in)
                        continue;
                    if (auto* b = dyn_cast<BitCastInst>(u); b && isAddress(b)) continue;
                    fold = false;
                }
                if (!fold) materialized_.insert(&in);
            }
        bool changed = true;
        while (changed) {
            changed = false;
            for (const auto& bb : f_)
                for (const auto& in : bb) {
                    if (!isAddress(&in) || materialized_.count(&in)) continue;
                    for (const auto* u : in.users())
                        if (isAddress(cast<Instruction>(u)) &&
                            materialized_.count(cast<Instruction>(u))) {
                            materialized_.insert(&in);
                            changed = true;
                            break;
                        }
                }
        }
        for (const auto& bb : f_)
            for (const auto& in : bb)
                if (isAddress(&in) && !materialized_.count(&in)) folded_.insert(&in);
    }

    // --- function entry -------------------------------------------------
    void LowerEntry() {
        int offset = 4;
        auto plan = ArgumentRegisters(&f_);
        for (const auto& arg : f_.args()) {
            if (!Representable(arg.getType())) Refuse(arg);
            if (!plan[arg.getArgNo()].empty()) {
                const auto& regs = VRegs(&arg);
                for (size_t i = 0; i < regs.size(); ++i)
                    if (!arg.use_empty())
                        Mov(Operand::V(regs[i]), Operand::P(plan[arg.getArgNo()][i]));
                continue;
            }
            FrameObject fo;
            fo.incoming = true;
            fo.offset = offset;
            int fi = int(mf_.frame.size());
            if (arg.hasByValAttr()) {
                int size = int(dl_.getTypeAllocSize(arg.getParamByValType()));
                size = (size + 1) & ~1;
                fo.size = size;
                fo.addressed = true;
                mf_.frame.push_back(fo);
                Memory m;
                m.frame = fi;
                Emit(Op::Lea, {Operand::V(VRegs(&arg)[0]), Operand::M(m)});
                offset += size;
                continue;
            }
            const auto& regs = VRegs(&arg);
            fo.size = 2 * int(regs.size());
            mf_.frame.push_back(fo);
            for (size_t i = 0; i < regs.size(); ++i) {
                Memory m;
                m.frame = fi;
                m.disp = int32_t(2 * i);
                if (!arg.use_empty()) Mov(Operand::V(regs[i]), Operand::M(m));
            }
            // an outside caller defines only the low byte of an i1
            if (Width(arg.getType()) == 1 && !arg.use_empty() && !f_.hasLocalLinkage())
                Emit(Op::And, {Operand::V(regs[0]), Operand::I(1)});
            offset += fo.size;
        }
    }

    // --- instructions ---------------------------------------------------
    void Lower(const Instruction& in) {
        switch (in.getOpcode()) {
            case Instruction::Add:
            case Instruction::Sub:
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
                return;
            case Instruction::Call:
                return LowerCall(cast<CallInst>(in));
            case Instruction::Load:
                return LowerLoad(cast<LoadInst>(in));
            case Instruction::Store:
                return LowerStore(cast<StoreInst>(in));
            case Instruction::GetElementPtr:
                return LowerGep(cast<GetElementPtrInst>(in));
            case Instruction::Alloca:
                RefuseCurrent();
            case Instruction::ZExt:
            case Instruction::SExt:
            case Instruction::Trunc:
                return LowerCast(in);
            case Instruction::BitCast:
            case Instruction::PtrToInt:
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

    void CheckInt(const Instruction& in) {
        if (!in.getType()->isIntegerTy() && !in.getType()->isPointerTy()) RefuseCurrent();
    }

    void LowerBitwiseOrAdd(const Instruction& in) {
        CheckInt(in);
        unsigned w = Width(in.getType());
        auto a = Get(in.getOperand(0));
        auto b = Get(in.getOperand(1));
        const auto& d = VRegs(&in);
        unsigned opc = in.getOpcode();
        if (w == 1 && (opc == Instruction::Add || opc == Instruction::Sub)) opc = Instruction::Xor;
        bool commutative = opc != Instruction::Sub;
        if (commutative && a[0].IsConst() && !b[0].IsConst()) std::swap(a, b);
        Op first, rest;
        switch (opc) {
            case Instruction::Add:
                first = Op::Add;
                rest = Op::Adc;
                break;
            case Instruction::Sub:
                first = Op::Sub;
                rest = Op::Sbb;
                break;
            case Instruction::And:
                first = rest = Op::And;
                break;
            case Instruction::Or:
                first = rest = Op::Or;
                break;
            default:
                first = rest = Op::Xor;
                break;
        }
        // Adding or subtracting a zero low word leaves no carry: the chain
        // starts at the first word that does something.
        bool chained = false;
        for (size_t i = 0; i < d.size(); ++i) {
            Operand di = Operand::V(d[i]);
            Mov(di, a[i]);
            Op op = chained ? rest : first;
            if (b[i].kind == Operand::Immediate && (op == Op::Add || op == Op::Sub) &&
                b[i].imm == 0)
                continue;
            chained = true;
            if (b[i].kind == Operand::Immediate && (op == Op::Add || op == Op::Sub) &&
                (b[i].imm == 1 || b[i].imm == -1) && d.size() == 1) {
                bool inc = (op == Op::Add) == (b[i].imm == 1);
                Emit(inc ? Op::Inc : Op::Dec, {di});
                continue;
            }
            if (b[i].kind == Operand::Immediate && (op == Op::Or || op == Op::Xor) && b[i].imm == 0)
                continue;
            if (b[i].kind == Operand::Immediate && op == Op::And && b[i].imm == -1) continue;
            Emit(op, {di, b[i]});
        }
    }

    // AX = a * b (low 16 bits), DX clobbered
    void LowerMul(const Instruction& in) {
        CheckInt(in);
        unsigned w = Width(in.getType());
        if (w == 1) {
            auto a = Get(in.getOperand(0));
            auto b = Get(in.getOperand(1));
            Mov(Operand::V(VRegs(&in)[0]), a[0]);
            Emit(Op::And, {Operand::V(VRegs(&in)[0]), b[0]});
            return;
        }
        if (w <= 16) {
            Operand a = Get1(in.getOperand(0)), b = Get1(in.getOperand(1));
            if (a.IsConst()) std::swap(a, b);
            Mov(Operand::P(Reg::AX), a);
            Emit(Op::Mul, {InReg(b)});
            Mov(Operand::V(VRegs(&in)[0]), Operand::P(Reg::AX));
            return;
        }
        if (w == 32) {
            // 16 x 16 -> 32 when both factors are zero-extended words
            auto narrow = [&](const Value* v) -> const Value* {
                if (auto* z = dyn_cast<ZExtInst>(v))
                    if (Width(z->getOperand(0)->getType()) == 16) return z->getOperand(0);
                return nullptr;
            };
            const Value* x = narrow(in.getOperand(0));
            const Value* y = narrow(in.getOperand(1));
            auto* c = dyn_cast<ConstantInt>(in.getOperand(1));
            if (x && (y || (c && c->getValue().isIntN(16)))) {
                Mov(Operand::P(Reg::AX), Get1(x));
                Emit(Op::Mul, {InReg(y ? Get1(y) : Operand::I(Word(c->getZExtValue())))});
                Mov(Operand::V(VRegs(&in)[0]), Operand::P(Reg::AX));
                Mov(Operand::V(VRegs(&in)[1]), Operand::P(Reg::DX));
                return;
            }
            // and IMUL when both are sign-extended words
            auto signedNarrow = [&](const Value* v) -> const Value* {
                if (auto* z = dyn_cast<SExtInst>(v))
                    if (Width(z->getOperand(0)->getType()) == 16) return z->getOperand(0);
                return nullptr;
            };
            const Value* sx = signedNarrow(in.getOperand(0));
            const Value* sy = signedNarrow(in.getOperand(1));
            if (sx && (sy || (c && c->getValue().isSignedIntN(16)))) {
                Mov(Operand::P(Reg::AX), Get1(sx));
                Emit(Op::IMul, {InReg(sy ? Get1(sy) : Operand::I(Word(c->getSExtValue())))});
                Mov(Operand::V(VRegs(&in)[0]), Operand::P(Reg::AX));
                Mov(Operand::V(VRegs(&in)[1]), Operand::P(Reg::DX));
                return;
            }
        }
        CallHelper(w == 32 ? "__mulsi3" : "__muldi3", in, {in.getOperand(0), in.getOperand(1)});
    }

    void LowerDivision(const Instruction& in) {
        CheckInt(in);
        unsigned w = Width(in.getType());
        unsigned opc = in.getOpcode();
        bool isSigned = opc == Instruction::SDiv || opc == Instruction::SRem;
        bool rem = opc == Instruction::URem || opc == Instruction::SRem;
        if (w == 8 || w == 16) {
            Operand a = Widen(Get1(in.getOperand(0)), w, isSigned);
            Operand b = Widen(Get1(in.getOperand(1)), w, isSigned);
            Mov(Operand::P(Reg::AX), a);
            b = InReg(b);
            if (isSigned)
                Emit(Op::Cwd, {});
            else
                Mov(Operand::P(Reg::DX), Operand::I(0));
            Instr divide;
            divide.op = isSigned ? Op::IDiv : Op::Div;
            divide.ops = {b};
            const auto* constant = dyn_cast<ConstantInt>(in.getOperand(1));
            divide.divisorNotOne = constant && !constant->isOne();
            Emit(std::move(divide));
            Mov(Operand::V(VRegs(&in)[0]), Operand::P(rem ? Reg::DX : Reg::AX));
            return;
        }
        if (w != 32 && w != 64) RefuseCurrent();
        static const char* names64[] = {"__udivdi3", "__divdi3", "__umoddi3", "__moddi3"};
        static const char* names32[] = {"__udivsi3", "__divsi3", "__umodsi3", "__modsi3"};
        int k = (rem ? 2 : 0) + (isSigned ? 1 : 0);
        CallHelper(w == 32 ? names32[k] : names64[k], in, {in.getOperand(0), in.getOperand(1)});
    }

    // an i8 (or i1) operand as a full word
    Operand Widen(Operand o, unsigned w, bool isSigned) {
        if (w == 16) return o;
        if (o.kind == Operand::Immediate) {
            return Operand::I(isSigned || w == 1 ? int32_t(int8_t(o.imm))
                                                 : int32_t(uint8_t(o.imm)));
        }
        if (w == 1) return o;
        if (isSigned) {
            Mov(Operand::P(Reg::AX), o);
            Emit(Op::Cbw, {});
            Operand t = NewV();
            Mov(t, Operand::P(Reg::AX));
            return t;
        }
        Operand t = NewV();
        Mov(t, o);
        Emit(Op::And, {t, Operand::I(0xFF)});
        return t;
    }

    void Repeat(Op op, std::vector<Operand> words, int count) {
        // words lowest first; shifts through the carry for wide values
        if (count <= 0) return;
        bool wide = words.size() > 1;
        if (count <= (wide ? 1 : 2)) {
            for (int k = 0; k < count; ++k) ShiftOnce(op, words);
            return;
        }
        if (!wide) {
            Mov(Operand::P(Reg::CX), Operand::I(count), true);
            Emit(op, {words[0], Operand::P(Reg::CX)});
            return;
        }
        Mov(Operand::P(Reg::CX), Operand::I(count));
        ShiftLoop(op, words, true);
    }
    void ShiftOnce(Op op, const std::vector<Operand>& words) {
        if (op == Op::Shl) {
            for (size_t i = 0; i < words.size(); ++i)
                Emit(i == 0 ? Op::Shl : Op::Rcl, {words[i], Operand::I(1)});
        } else {
            for (size_t i = words.size(); i-- > 0;)
                Emit(i + 1 == words.size() ? op : Op::Rcr, {words[i], Operand::I(1)});
        }
    }
    void ShiftLoop(Op op, const std::vector<Operand>& words, bool countNonZero = false) {
        Instr in;
        in.op = Op::ShiftLoop;
        in.countNonZero = countNonZero;
        in.shiftOp = op;
        in.ops = words;
        Emit(std::move(in));
    }

    void LowerShift(const Instruction& in) {
        CheckInt(in);
        unsigned w = Width(in.getType());
        unsigned opc = in.getOpcode();
        Op op = opc == Instruction::Shl ? Op::Shl : opc == Instruction::LShr ? Op::Shr : Op::Sar;
        auto a = Get(in.getOperand(0));
        const auto& d = VRegs(&in);
        auto* c = dyn_cast<ConstantInt>(in.getOperand(1));
        if (w == 1) {  // a shift by 1 or more is poison
            Mov(Operand::V(d[0]), a[0]);
            return;
        }
        if (w <= 16) {
            Operand src = a[0];
            if (w == 8 && op != Op::Shl) src = Widen(src, 8, op == Op::Sar);
            Operand dst = Operand::V(d[0]);
            Mov(dst, src);
            if (c) {
                Repeat(op, {dst}, int(c->getZExtValue()));
            } else {
                Mov(Operand::P(Reg::CX), Get1(in.getOperand(1)));
                Emit(op, {dst, Operand::P(Reg::CX)});
            }
            return;
        }
        std::vector<Operand> words;
        for (int r : d) words.push_back(Operand::V(r));
        if (c) {
            int count = int(c->getZExtValue());
            int n = int(d.size());
            int m = count / 16;
            int bits = count % 16;
            Operand sign;
            if (op == Op::Sar && m > 0) {
                Mov(Operand::P(Reg::AX), a[n - 1]);
                Emit(Op::Cwd, {});
                sign = NewV();
                Mov(sign, Operand::P(Reg::DX));
            }
            std::vector<Operand> live;
            for (int i = 0; i < n; ++i) {
                int from = op == Op::Shl ? i - m : i + m;
                if (from >= 0 && from < n) {
                    Mov(words[i], a[from]);
                    live.push_back(words[i]);
                } else {
                    Mov(words[i], op == Op::Sar ? sign : Operand::I(0));
                }
            }
            Repeat(op, live, bits);
            return;
        }
        for (size_t i = 0; i < d.size(); ++i) Mov(words[i], a[i]);
        Mov(Operand::P(Reg::CX), Get1(in.getOperand(1)));
        ShiftLoop(op, words);
    }

    // --- compares -------------------------------------------------------
    // Sets the flags for the compare and returns the condition that holds.
    Cond Compare(const ICmpInst& cmp) {
        auto a = Get(cmp.getOperand(0));
        auto b = Get(cmp.getOperand(1));
        auto pred = cmp.getPredicate();
        unsigned w = Width(cmp.getOperand(0)->getType());
        Cond cond;
        switch (pred) {
            case CmpInst::ICMP_EQ:
                cond = Cond::E;
                break;
            case CmpInst::ICMP_NE:
                cond = Cond::NE;
                break;
            case CmpInst::ICMP_SLT:
                cond = Cond::L;
                break;
            case CmpInst::ICMP_SLE:
                cond = Cond::LE;
                break;
            case CmpInst::ICMP_SGT:
                cond = Cond::G;
                break;
            case CmpInst::ICMP_SGE:
                cond = Cond::GE;
                break;
            case CmpInst::ICMP_ULT:
                cond = Cond::B;
                break;
            case CmpInst::ICMP_ULE:
                cond = Cond::BE;
                break;
            case CmpInst::ICMP_UGT:
                cond = Cond::A;
                break;
            default:
                cond = Cond::AE;
                break;
        }
        if (a[0].IsConst() && !b[0].IsConst()) {
            std::swap(a, b);
            cond = Swap(cond);
        }
        if (a.size() == 1) {
            bool byte = w <= 8;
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
    Cond Condition(const Value* v) {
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

    void SetCc(Cond cond, int d) {
        Instr in;
        in.op = Op::SetCc;
        in.cond = cond;
        in.ops = {Operand::V(d)};
        Emit(std::move(in));
    }

    void LowerICmpValue(const ICmpInst& cmp) {
        Cond cond = Compare(cmp);
        SetCc(cond, VRegs(&cmp)[0]);
    }

    void LowerSelect(const SelectInst& s) {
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

    // --- control flow ---------------------------------------------------
    void PhiCopies(const BasicBlock* from) {
        for (const auto* succ : successors(from)) {
            for (const auto& phi : succ->phis()) {
                auto src = Get(phi.getIncomingValueForBlock(from));
                auto& pass = PhiPass(&phi);
                for (size_t i = 0; i < pass.size(); ++i) Mov(Operand::V(pass[i]), src[i]);
            }
        }
    }
    // A phi used only in its own block, whose incoming values are not phis
    // of that block and whose predecessors' branches do not test its phis,
    // is written directly at the predecessors' ends: no value is lost and no
    // copy at the top is needed.
    bool Direct(const PHINode* phi) {
        auto it = direct_.find(phi);
        if (it != direct_.end()) return it->second;
        const BasicBlock* bb = phi->getParent();
        auto isPhiHere = [&](const Value* v) {
            auto* p = dyn_cast<PHINode>(v);
            return p && p->getParent() == bb;
        };
        bool ok = true;
        for (const auto* u : phi->users())
            if (cast<Instruction>(u)->getParent() != bb || isa<PHINode>(u)) ok = false;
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
    const std::vector<int>& PhiPass(const PHINode* phi) {
        if (Direct(phi)) return VRegs(phi);
        auto it = phiPass_.find(phi);
        if (it != phiPass_.end()) return it->second;
        std::vector<int> regs;
        for (size_t i = 0; i < VRegs(phi).size(); ++i) regs.push_back(mf_.NewVReg());
        return phiPass_[phi] = regs;
    }
    void PhiReceives(const BasicBlock* bb) {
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

    void Jump(const BasicBlock* to) { Emit(Op::Jmp, {Operand::B(blocks_[to])}); }
    void JumpIf(Cond c, const BasicBlock* to) {
        Instr in;
        in.op = Op::Jcc;
        in.cond = c;
        in.ops = {Operand::B(blocks_[to])};
        Emit(std::move(in));
    }

    void LowerBr(const BranchInst& br) {
        PhiCopies(br.getParent());
        ReceiveAtSuccessors(br.getParent());
        if (br.isUnconditional()) return Jump(br.getSuccessor(0));
        Cond c = Condition(br.getCondition());
        JumpIf(c, br.getSuccessor(0));
        Jump(br.getSuccessor(1));
    }
    void ReceiveAtSuccessors(const BasicBlock* bb) {
        for (const auto* succ : successors(bb)) {
            Block* saved = cur_;
            cur_ = &mf_.blocks[blocks_[succ]];
            PhiReceives(succ);
            cur_ = saved;
        }
    }

    void LowerSwitch(const SwitchInst& sw) {
        PhiCopies(sw.getParent());
        ReceiveAtSuccessors(sw.getParent());
        auto v = Get(sw.getCondition());
        unsigned w = Width(sw.getCondition()->getType());
        if (v.size() > 2) RefuseCurrent();
        Operand x = InReg(v[0]);
        Operand hi = v.size() > 1 ? InReg(v[1]) : Operand();
        for (const auto& c : sw.cases()) {
            auto k = Get(c.getCaseValue());
            if (v.size() == 1) {
                Emit(Op::Cmp, {x, k[0]}, w <= 8);
                JumpIf(Cond::E, c.getCaseSuccessor());
            } else {
                // (lo ^ klo) | (hi ^ khi) is zero for the case
                Operand t = NewV();
                Mov(t, x);
                if (k[0].imm != 0) Emit(Op::Xor, {t, k[0]});
                Operand u = NewV();
                Mov(u, hi);
                if (k[1].imm != 0) Emit(Op::Xor, {u, k[1]});
                Emit(Op::Or, {t, u});
                JumpIf(Cond::E, c.getCaseSuccessor());
            }
        }
        Jump(sw.getDefaultDest());
    }

    void ResultRegs(unsigned parts, std::vector<Reg>& regs) {
        static const Reg one[] = {Reg::AX};
        static const Reg two[] = {Reg::AX, Reg::DX};
        static const Reg four[] = {Reg::AX, Reg::BX, Reg::CX, Reg::DX};
        const Reg* r = parts == 1 ? one : parts == 2 ? two : four;
        regs.assign(r, r + parts);
    }

    void LowerRet(const ReturnInst& ret) {
        Instr r;
        r.op = Op::Ret;
        if (auto* v = ret.getReturnValue()) {
            auto parts = Get(v);
            std::vector<Reg> regs;
            ResultRegs(unsigned(parts.size()), regs);
            for (size_t i = 0; i < parts.size(); ++i) Mov(Operand::P(regs[i]), parts[i]);
            r.implicitUses = regs;
        }
        Emit(std::move(r));
    }

    // --- calls ----------------------------------------------------------
    // Pushes the stack arguments; the register ones are loaded by LoadRegisters.
    struct RegisterLoad {
        Reg reg;
        Operand value;
    };
    std::vector<RegisterLoad> loads_;
    void LoadRegisters(Instr& call) {
        for (auto& l : loads_) {
            Mov(Operand::P(l.reg), l.value);
            call.implicitUses.push_back(l.reg);
        }
        loads_.clear();
    }
    void PushArguments(const std::vector<const Value*>& args, const CallBase* call, int& bytes) {
        std::vector<std::vector<Reg>> plan;
        if (call) plan = ArgumentRegisters(call->getCalledFunction());
        loads_.clear();
        for (size_t k = 0; k < plan.size() && k < args.size(); ++k) {
            if (plan[k].empty()) continue;
            auto parts = Get(args[k]);
            for (size_t i = 0; i < parts.size(); ++i) loads_.push_back({plan[k][i], parts[i]});
        }
        for (size_t k = args.size(); k-- > 0;) {
            const Value* a = args[k];
            if (k < plan.size() && !plan[k].empty()) continue;
            if (call && call->paramHasAttr(unsigned(k), Attribute::ByVal)) {
                int size = int(dl_.getTypeAllocSize(call->getParamByValType(unsigned(k))));
                size = (size + 1) & ~1;
                Emit(Op::AdjustSp, {Operand::I(-size)});
                Mov(Operand::P(Reg::SI), Get1(a));
                Emit(Op::CopySp, {Operand::P(Reg::DI)});
                Mov(Operand::P(Reg::CX), Operand::I(size / 2));
                Emit(Op::RepMovsw, {});
                bytes += size;
                continue;
            }
            auto parts = Get(a);
            for (size_t i = parts.size(); i-- > 0;) {
                Emit(Op::Push, {InReg(parts[i])});
                bytes += 2;
            }
        }
    }
    void TakeResult(const Value* v) {
        if (v->getType()->isVoidTy() || (v->use_empty() && !vals_.count(v))) return;
        const auto& d = VRegs(v);
        std::vector<Reg> regs;
        ResultRegs(unsigned(d.size()), regs);
        for (size_t i = 0; i < d.size(); ++i) Mov(Operand::V(d[i]), Operand::P(regs[i]));
        // ir86's own functions return an i1 as a whole word; others in AL only
        auto* call = dyn_cast<CallBase>(v);
        bool own = call && call->getCalledFunction() && !call->getCalledFunction()->isDeclaration();
        if (Width(v->getType()) == 1 && !own) Emit(Op::And, {Operand::V(d[0]), Operand::I(1)});
    }
    void CallSymbol(const std::string& name, const std::vector<const Value*>& args,
                    const CallBase* call, const Value* result) {
        int bytes = 0;
        PushArguments(args, call, bytes);
        Instr in;
        in.op = Op::Call;
        in.ops = {Operand::S(name, 0)};
        LoadRegisters(in);
        Emit(std::move(in));
        if (bytes) Emit(Op::AdjustSp, {Operand::I(bytes)});
        if (result) TakeResult(result);
    }
    void CallHelper(const std::string& name, const Instruction& in,
                    std::vector<const Value*> args) {
        CallSymbol(name, args, nullptr, &in);
    }

    void LowerCall(const CallInst& call) {
        if (call.isInlineAsm()) RefuseCurrent();
        if (LowerInterrupt(call, mf_,
                           {[&](const Value* v) { return Get1(v); },
                            [&](const Value* v) -> const std::vector<int>& { return VRegs(v); },
                            [&](Instr in) {
                                Emit(std::move(in));
                            }}))
            return;
        if (auto* f = call.getCalledFunction(); f && f->isIntrinsic())
            return LowerIntrinsic(call, *f);
        for (const auto& a : call.args())
            if (!a->getType()->isPointerTy() && !a->getType()->isIntegerTy() &&
                !a->getType()->isFloatTy())
                RefuseCurrent();
        if (!call.getType()->isVoidTy()) Parts(call.getType());
        std::vector<const Value*> args(call.arg_begin(), call.arg_end());
        if (auto* f = call.getCalledFunction()) {
            // a variadic callee takes every argument on the stack, as C's
            // convention wants; a variadic definition meets va_start, refused
            CallSymbol(names_.Of(f), args, &call, &call);
            return;
        }
        int bytes = 0;
        PushArguments(args, &call, bytes);
        Operand target = Get1(call.getCalledOperand());
        Emit(Op::Call, {target.IsConst() ? target : InReg(target)});
        if (bytes) Emit(Op::AdjustSp, {Operand::I(bytes)});
        TakeResult(&call);
    }

    void LowerIntrinsic(const CallInst& call, const llvm::Function& f) {
        switch (f.getIntrinsicID()) {
            case Intrinsic::lifetime_start:
            case Intrinsic::lifetime_end: {
                const Value* p = call.getArgOperand(1)->stripPointerCasts();
                auto* a = dyn_cast<AllocaInst>(p);
                if (!a || !allocas_.count(a)) return;  // a marker on nothing we place
                Instr in;
                in.op = f.getIntrinsicID() == Intrinsic::lifetime_start ? Op::LifetimeStart
                                                                        : Op::LifetimeEnd;
                in.ops = {Operand::I(allocas_[a])};
                Emit(std::move(in));
                return;
            }
            case Intrinsic::memset:
            case Intrinsic::memcpy:
            case Intrinsic::memmove:
                return LowerMemory(call, f.getIntrinsicID());
            case Intrinsic::fshl:
            case Intrinsic::fshr:
                return LowerFunnel(call, f.getIntrinsicID() == Intrinsic::fshl);
            case Intrinsic::smax:
            case Intrinsic::smin:
            case Intrinsic::umax:
            case Intrinsic::umin:
                return LowerMinMax(call, f.getIntrinsicID());
            case Intrinsic::abs:
                return LowerAbs(call);
            case Intrinsic::assume:
            case Intrinsic::dbg_value:
            case Intrinsic::dbg_declare:
            case Intrinsic::dbg_label:
                return;
            default:
                RefuseCurrent();
        }
    }

    // The string instructions do the memory intrinsics in line (ES = DS and
    // the direction flag clear by the convention); whole words when the
    // length is a constant even number.
    void LowerMemory(const CallInst& call, Intrinsic::ID id) {
        if (Width(call.getArgOperand(2)->getType()) != 16) RefuseCurrent();
        Operand dst = Get1(call.getArgOperand(0));
        Operand src = Get1(call.getArgOperand(1));
        Operand len = Get1(call.getArgOperand(2));
        auto* constant = dyn_cast<ConstantInt>(call.getArgOperand(2));
        bool words = constant && constant->getZExtValue() % 2 == 0 && id != Intrinsic::memmove;
        if (constant && constant->getZExtValue() == 0) return;
        if (words) len = Operand::I(Word(constant->getZExtValue() / 2));
        if (id == Intrinsic::memset) {
            if (words && src.kind == Operand::Immediate) {
                uint8_t b = uint8_t(src.imm);
                src = Operand::I(Word(b | (b << 8)));
            } else if (words) {
                words = false;
                len = Get1(call.getArgOperand(2));
            }
            Mov(Operand::P(Reg::AX), src);
            Mov(Operand::P(Reg::DI), dst);
            Mov(Operand::P(Reg::CX), len);
            Emit(words ? Op::RepStosw : Op::RepStosb, {});
            return;
        }
        Mov(Operand::P(Reg::SI), src);
        Mov(Operand::P(Reg::DI), dst);
        Mov(Operand::P(Reg::CX), len);
        Emit(id == Intrinsic::memmove ? Op::MemMove : words ? Op::RepMovsw : Op::RepMovsb, {});
    }

    void LowerFunnel(const CallInst& call, bool left) {
        unsigned w = Width(call.getType());
        if (w != 8 && w != 16) RefuseCurrent();
        if (call.getArgOperand(0) != call.getArgOperand(1)) {
            // (a << n) | (b >> (w - n)) for fshl; fshr shifts right by n
            auto* c = dyn_cast<ConstantInt>(call.getArgOperand(2));
            if (!c) RefuseCurrent();
            unsigned n = unsigned(c->getZExtValue() % w);
            if (!left) n = (w - n) % w;
            Operand d = Operand::V(VRegs(&call)[0]);
            if (n == 0) {
                Mov(d, Get1(call.getArgOperand(left ? 0 : 1)));
                return;
            }
            Mov(d, Get1(call.getArgOperand(0)));
            Repeat(Op::Shl, {d}, int(n));
            Operand low = Widen(Get1(call.getArgOperand(1)), w, false);
            Operand t = NewV();
            Mov(t, low);
            Repeat(Op::Shr, {t}, int(w - n));
            Emit(Op::Or, {d, t});
            return;
        }
        Operand d = Operand::V(VRegs(&call)[0]);
        Mov(d, Get1(call.getArgOperand(0)));
        Op op = left ? Op::Rol : Op::Ror;
        bool byte = w == 8;
        if (auto* c = dyn_cast<ConstantInt>(call.getArgOperand(2))) {
            unsigned n = unsigned(c->getZExtValue() % w);
            if (n == 0) return;
            if (n > w / 2) {
                n = w - n;
                op = left ? Op::Ror : Op::Rol;
            }
            if (n <= 2) {
                for (unsigned k = 0; k < n; ++k) Emit(op, {d, Operand::I(1)}, byte);
                return;
            }
            Mov(Operand::P(Reg::CX), Operand::I(int32_t(n)), true);
        } else {
            Mov(Operand::P(Reg::CX), Get1(call.getArgOperand(2)));
            if (w == 16)
                Emit(Op::And, {Operand::P(Reg::CX), Operand::I(15)});
            else
                Emit(Op::And, {Operand::P(Reg::CX), Operand::I(7)});
        }
        Emit(op, {d, Operand::P(Reg::CX)}, byte);
    }

    // the sign word s (0 or -1) from CWD: (x ^ s) - s
    void LowerAbs(const CallInst& call) {
        unsigned w = Width(call.getType());
        if (w > 32) RefuseCurrent();
        auto a = Get(call.getArgOperand(0));
        const auto& d = VRegs(&call);
        Operand top = w == 8 ? Widen(a[0], 8, true) : a.back();
        Mov(Operand::P(Reg::AX), top);
        Emit(Op::Cwd, {});
        Operand sign = NewV();
        Mov(sign, Operand::P(Reg::DX));
        std::vector<Operand> parts;
        for (size_t i = 0; i < d.size(); ++i) {
            Operand di = Operand::V(d[i]);
            Mov(di, (w == 8) ? top : a[i]);
            Emit(Op::Xor, {di, sign});
        }
        for (size_t i = 0; i < d.size(); ++i)
            Emit(i == 0 ? Op::Sub : Op::Sbb, {Operand::V(d[i]), sign});
    }

    void LowerMinMax(const CallInst& call, Intrinsic::ID id) {
        unsigned w = Width(call.getType());
        if (w > 16) RefuseCurrent();
        Operand a = Get1(call.getArgOperand(0)), b = Get1(call.getArgOperand(1));
        Operand d = Operand::V(VRegs(&call)[0]);
        Cond keepB;  // when b is the result
        switch (id) {
            case Intrinsic::smax:
                keepB = Cond::L;
                break;  // a < b
            case Intrinsic::smin:
                keepB = Cond::G;
                break;
            case Intrinsic::umax:
                keepB = Cond::B;
                break;
            default:
                keepB = Cond::A;
                break;
        }
        Operand x = InReg(a);
        Emit(Op::Cmp, {x, b}, w <= 8);
        Mov(d, x);
        Instr in;
        in.op = Op::CMovCc;
        in.cond = keepB;
        in.ops = {d, b};
        Emit(std::move(in));
    }

    // --- memory ---------------------------------------------------------
    void LowerLoad(const LoadInst& load) {
        Memory m = Address(load.getPointerOperand());
        const auto& d = VRegs(&load);
        unsigned w = Width(load.getType());
        auto read = [&](Operand dst, Operand src, bool byte) {
            Instr in;
            in.op = Op::Mov;
            in.byte = byte;
            in.isVolatile = load.isVolatile();
            in.ops = {dst, src};
            Emit(std::move(in));
        };
        if (w <= 8) {
            read(Operand::V(d[0]), At(m, 0), true);
            if (w == 1) Emit(Op::And, {Operand::V(d[0]), Operand::I(1)});
            return;
        }
        for (size_t i = 0; i < d.size(); ++i) read(Operand::V(d[i]), At(m, int32_t(2 * i)), false);
    }
    void LowerStore(const StoreInst& store) {
        auto v = Get(store.getValueOperand());
        Memory m = Address(store.getPointerOperand());
        unsigned w = Width(store.getValueOperand()->getType());
        if (w <= 8) {
            Operand s = v[0];
            if (s.kind == Operand::Immediate) s.imm = int8_t(s.imm);
            if (s.kind == Operand::Symbol) s = InReg(s);
            Mov(At(m, 0), s, true);
            return;
        }
        for (size_t i = 0; i < v.size(); ++i) Mov(At(m, int32_t(2 * i)), v[i]);
    }

    void LowerGep(const GetElementPtrInst& gep) {
        Operand d = Operand::V(VRegs(&gep)[0]);
        APInt offset(16, 0);
        if (auto* a = dyn_cast<AllocaInst>(gep.getPointerOperand());
            a && allocas_.count(a) && gep.accumulateConstantOffset(dl_, offset)) {
            Memory m;
            m.frame = allocas_[a];
            m.disp = int32_t(offset.getSExtValue());
            Emit(Op::Lea, {d, Operand::M(m)});
            return;
        }
        Operand base = Get1(gep.getPointerOperand());
        Mov(d, base);
        Type* t = gep.getSourceElementType();
        bool first = true;
        int32_t disp = 0;
        for (auto it = gep.idx_begin(); it != gep.idx_end(); ++it) {
            const Value* idx = it->get();
            uint64_t size;
            if (first) {
                size = dl_.getTypeAllocSize(t);
                first = false;
            } else if (auto* st = dyn_cast<StructType>(t)) {
                unsigned field = unsigned(cast<ConstantInt>(idx)->getZExtValue());
                disp += int32_t(dl_.getStructLayout(st)->getElementOffset(field));
                t = st->getElementType(field);
                continue;
            } else if (auto* at = dyn_cast<ArrayType>(t)) {
                t = at->getElementType();
                size = dl_.getTypeAllocSize(t);
            } else {
                RefuseCurrent();
            }
            if (auto* c = dyn_cast<ConstantInt>(idx)) {
                disp += int32_t(c->getSExtValue() * int64_t(size));
                continue;
            }
            if (Width(idx->getType()) != 16) RefuseCurrent();
            Operand i = Get1(idx);
            Operand scaled = NewV();
            Mov(scaled, i);
            if (size != 1) {
                if ((size & (size - 1)) == 0) {
                    int shift = 0;
                    while ((1u << shift) != size) ++shift;
                    Repeat(Op::Shl, {scaled}, shift);
                } else {
                    Mov(Operand::P(Reg::AX), scaled);
                    Emit(Op::Mul, {InReg(Operand::I(Word(size)))});
                    Mov(scaled, Operand::P(Reg::AX));
                }
            }
            Emit(Op::Add, {d, scaled});
        }
        if (Word(disp) != 0) Emit(Op::Add, {d, Operand::I(Word(disp))});
    }

    // --- conversions ----------------------------------------------------
    void LowerCopyCast(const Instruction& in) {
        auto a = Get(in.getOperand(0));
        const auto& d = VRegs(&in);
        for (size_t i = 0; i < d.size(); ++i)
            Mov(Operand::V(d[i]), i < a.size() ? a[i] : Operand::I(0));
    }
    void LowerCast(const Instruction& in) {
        CheckInt(in);
        unsigned from = Width(in.getOperand(0)->getType());
        unsigned to = Width(in.getType());
        auto a = Get(in.getOperand(0));
        const auto& d = VRegs(&in);
        if (in.getOpcode() == Instruction::Trunc) {
            Mov(Operand::V(d[0]), a[0]);
            for (size_t i = 1; i < d.size(); ++i) Mov(Operand::V(d[i]), a[i]);
            if (to == 1) Emit(Op::And, {Operand::V(d[0]), Operand::I(1)});
            return;
        }
        bool isSigned = in.getOpcode() == Instruction::SExt;
        // the low words
        size_t n = a.size();
        for (size_t i = 0; i + 1 < n; ++i) Mov(Operand::V(d[i]), a[i]);
        Operand top = a[n - 1];
        Operand low;
        if (from == 1 && isSigned) {
            low = NewV();
            Mov(low, top);
            Emit(Op::Neg, {low});
        } else if (from <= 8 && !(from == 1 && !isSigned)) {
            low = Widen(top, 8, isSigned);
        } else {
            low = top;
        }
        if (to <= 16) {
            Mov(Operand::V(d[0]), low);
            return;
        }
        if (!isSigned) {
            Mov(Operand::V(d[n - 1]), low);
            for (size_t i = n; i < d.size(); ++i) Mov(Operand::V(d[i]), Operand::I(0));
            return;
        }
        Mov(Operand::P(Reg::AX), low);
        Emit(Op::Cwd, {});
        Mov(Operand::V(d[n - 1]), Operand::P(Reg::AX));
        for (size_t i = n; i < d.size(); ++i) Mov(Operand::V(d[i]), Operand::P(Reg::DX));
    }

    // --- floats: calls of the soft-float helpers --------------------------
    void LowerFloatBinary(const Instruction& in) {
        if (!in.getType()->isFloatTy()) RefuseCurrent();
        const char* name = in.getOpcode() == Instruction::FAdd   ? "__addsf3"
                           : in.getOpcode() == Instruction::FSub ? "__subsf3"
                           : in.getOpcode() == Instruction::FMul ? "__mulsf3"
                                                                 : "__divsf3";
        CallHelper(name, in, {in.getOperand(0), in.getOperand(1)});
    }
    void LowerFCmp(const FCmpInst& cmp) {
        if (!cmp.getOperand(0)->getType()->isFloatTy()) RefuseCurrent();
        const char* name;
        Cond cond;
        switch (cmp.getPredicate()) {
            case CmpInst::FCMP_OLT:
                name = "__ltsf2";
                cond = Cond::L;
                break;
            case CmpInst::FCMP_OLE:
                name = "__lesf2";
                cond = Cond::LE;
                break;
            case CmpInst::FCMP_OGT:
                name = "__gtsf2";
                cond = Cond::G;
                break;
            case CmpInst::FCMP_OGE:
                name = "__gesf2";
                cond = Cond::GE;
                break;
            case CmpInst::FCMP_OEQ:
                name = "__eqsf2";
                cond = Cond::E;
                break;
            case CmpInst::FCMP_UNE:
                name = "__nesf2";
                cond = Cond::NE;
                break;
            default:
                RefuseCurrent();
        }
        int bytes = 0;
        PushArguments({cmp.getOperand(0), cmp.getOperand(1)}, nullptr, bytes);
        Emit(Op::Call, {Operand::S(name, 0)});
        Emit(Op::AdjustSp, {Operand::I(bytes)});
        Emit(Op::Test, {Operand::P(Reg::AX), Operand::P(Reg::AX)});
        SetCc(cond, VRegs(&cmp)[0]);
    }
    void LowerFloatConvert(const Instruction& in) {
        const Value* src = in.getOperand(0);
        switch (in.getOpcode()) {
            case Instruction::SIToFP:
            case Instruction::UIToFP: {
                if (!in.getType()->isFloatTy()) RefuseCurrent();
                bool isSigned = in.getOpcode() == Instruction::SIToFP;
                unsigned w = Width(src->getType());
                if (w > 32) RefuseCurrent();
                auto parts = Get(src);
                Operand lo, hi;
                if (w == 32) {
                    lo = parts[0];
                    hi = parts[1];
                } else {
                    lo = Widen(parts[0], w, isSigned);
                    if (w == 1) lo = isSigned ? Negated(lo) : lo;
                    if (isSigned && w > 1) {
                        Mov(Operand::P(Reg::AX), lo);
                        Emit(Op::Cwd, {});
                        lo = NewV();
                        Mov(lo, Operand::P(Reg::AX));
                        hi = NewV();
                        Mov(hi, Operand::P(Reg::DX));
                    } else if (isSigned) {
                        hi = NewV();
                        Mov(hi, lo);
                    } else {
                        hi = Operand::I(0);
                    }
                }
                Emit(Op::Push, {InReg(hi)});
                Emit(Op::Push, {InReg(lo)});
                Emit(Op::Call, {Operand::S(isSigned ? "__floatsisf" : "__floatunsisf", 0)});
                Emit(Op::AdjustSp, {Operand::I(4)});
                TakeResult(&in);
                return;
            }
            default: {
                unsigned w = Width(in.getType());
                if (!src->getType()->isFloatTy() || w > 32) RefuseCurrent();
                bool isSigned = in.getOpcode() == Instruction::FPToSI;
                int bytes = 0;
                PushArguments({src}, nullptr, bytes);
                Emit(Op::Call, {Operand::S(isSigned ? "__fixsfsi" : "__fixunssfsi", 0)});
                Emit(Op::AdjustSp, {Operand::I(bytes)});
                const auto& d = VRegs(&in);
                Mov(Operand::V(d[0]), Operand::P(Reg::AX));
                if (d.size() > 1) Mov(Operand::V(d[1]), Operand::P(Reg::DX));
                if (w == 1) Emit(Op::And, {Operand::V(d[0]), Operand::I(1)});
                return;
            }
        }
    }
    Operand Negated(Operand o) {
        Operand t = NewV();
        Mov(t, o);
        Emit(Op::Neg, {t});
        return t;
    }

    const llvm::Function& f_;
    const DataLayout& dl_;
    const SymbolNames& names_;
    int number_;
    ir86::Function mf_;
    Block* cur_ = nullptr;
    const Instruction* inst_ = nullptr;
    std::map<const Value*, std::vector<int>> vals_;
    std::map<const BasicBlock*, int> blocks_;
    std::map<const PHINode*, std::vector<int>> phiPass_;
    std::map<const AllocaInst*, int> allocas_;
    std::set<const Instruction*> folded_, materialized_;
    std::set<const BasicBlock*> received_;
    std::set<int> narrowable_;
    std::map<const PHINode*, bool> direct_;  // temporaries whose class may shrink freely
};

}  // namespace

ir86::Function SelectFunction(const llvm::Function& function, const SymbolNames& names,
                              int number) {
    PrepareInterrupts(const_cast<llvm::Function&>(function));
    Selector s(function, names, number);
    return s.Run();
}

}  // namespace ir86
