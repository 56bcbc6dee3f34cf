// Addresses: the one walk over a GEP, the folding of an address into the
// 8086 modes, and the loads, stores and GEPs that use it.
#include "codegen/isel_internal.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/DerivedTypes.h>

#include "codegen/constant_address.h"

namespace ir86 {

using namespace llvm;

bool Selector::SymbolOffset(const Constant* c, std::string& sym, int32_t& off) {
    int64_t offset = 0;
    if (!ir86::SymbolOffset(c, names_, dl_, sym, offset)) return false;
    off = int32_t(offset);
    return true;
}

// The one walk over a GEP's indices: what it adds to its pointer. False for
// an index into what is neither a structure, an array nor a vector, for a
// variable index into a vector, and for a variable index that is not a word.
bool Selector::WalkGep(const GetElementPtrInst* gep, GepTerms& terms) {
    terms = GepTerms();
    Type* t = gep->getSourceElementType();
    bool first = true;
    for (auto it = gep->idx_begin(); it != gep->idx_end(); ++it) {
        const Value* idx = it->get();
        uint64_t size;
        if (first) {
            size = dl_.getTypeAllocSize(t);
            first = false;
        } else if (auto* st = dyn_cast<StructType>(t)) {
            unsigned field = unsigned(cast<ConstantInt>(idx)->getZExtValue());
            terms.disp += int32_t(dl_.getStructLayout(st)->getElementOffset(field));
            t = st->getElementType(field);
            continue;
        } else if (auto* at = dyn_cast<ArrayType>(t)) {
            t = at->getElementType();
            size = dl_.getTypeAllocSize(t);
        } else if (auto* vt = dyn_cast<FixedVectorType>(t); vt && isa<ConstantInt>(idx)) {
            t = vt->getElementType();
            size = dl_.getTypeAllocSize(t);
        } else {
            return false;
        }
        if (auto* c = dyn_cast<ConstantInt>(idx)) {
            terms.disp += int32_t(uint64_t(c->getSExtValue()) * size);
        } else {
            if (Width(idx->getType()) != 16) return false;
            terms.indices.push_back({idx, size});
        }
    }
    return true;
}

// A GEP of constant indices: its displacement as the 16-bit address
// arithmetic makes it.
bool Selector::ConstantOffset(const GetElementPtrInst* gep, int32_t& disp) {
    GepTerms terms;
    if (!WalkGep(gep, terms) || !terms.indices.empty()) return false;
    disp = Word(terms.disp);
    return true;
}

// A local's or a global's address plus a constant: no register needed.
bool Selector::StaticAddress(const Value* p, int& frame, std::string& sym, int32_t& disp) {
    if (auto* a = dyn_cast<AllocaInst>(p)) {
        auto it = allocas_.find(a);
        if (it == allocas_.end()) return false;
        frame = it->second;
        return true;
    }
    if (auto* bc = dyn_cast<BitCastInst>(p); bc && bc->getType()->isPointerTy())
        return StaticAddress(bc->getOperand(0), frame, sym, disp);
    if (auto* gep = dyn_cast<GetElementPtrInst>(p)) {
        int32_t offset = 0;
        if (!ConstantOffset(gep, offset)) return false;
        if (!StaticAddress(gep->getPointerOperand(), frame, sym, disp)) return false;
        disp += offset;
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

void Selector::AddValueTerm(const Value* p, Terms& t) {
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

void Selector::Decompose(const Value* p, Terms& t) {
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
        int32_t offset = 0;
        if (ConstantOffset(gep, offset)) {
            t.disp += offset;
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
bool Selector::ByteIndexed(const GetElementPtrInst* gep, const Value*& index, int32_t& disp,
                           unsigned* scale) {
    GepTerms terms;
    if (!WalkGep(gep, terms) || terms.indices.size() != 1) return false;
    uint64_t size = terms.indices[0].size;
    bool power = size <= 8 && (size & (size - 1)) == 0;
    if (size != 1 && !(scale && power && gep->hasOneUse())) return false;
    if (scale) *scale = unsigned(size);
    index = terms.indices[0].value;
    disp = terms.disp;
    return true;
}

Memory Selector::Address(const Value* p) {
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

// The entry block's allocas of a constant size are frame objects, addressed
// in place.
void Selector::PlanFrame() {
    for (const auto& bb : f_) {
        for (const auto& in : bb) {
            if (auto* a = dyn_cast<AllocaInst>(&in)) {
                auto* size = dyn_cast<ConstantInt>(a->getArraySize());
                if (!size || &bb != &f_.getEntryBlock()) continue;
                FrameObject fo;
                fo.size = int(dl_.getTypeAllocSize(a->getAllocatedType()) * size->getZExtValue());
                if (fo.size == 0) fo.size = 1;
                allocas_[a] = int(mf_.frame.size());
                mf_.frame.push_back(fo);
                folded_.insert(&in);
            }
        }
    }
}

// Addresses fold into the loads and stores that use them when they
// decompose into base, byte index and displacement, and nothing else needs
// their value.
void Selector::PlanAddresses() {
    auto isAddress = [](const Instruction* in) {
        return isa<GetElementPtrInst>(in) || (isa<BitCastInst>(in) && in->getType()->isPointerTy());
    };
    for (const auto& bb : f_)
        for (const auto& in : bb) {
            if (!isAddress(&in)) continue;
            bool fold = !in.use_empty();
            if (auto* gep = dyn_cast<GetElementPtrInst>(&in)) {
                int32_t disp;
                const Value* index;
                unsigned scaleUnused = 1;
                if (!ConstantOffset(gep, disp) && !ByteIndexed(gep, index, disp, &scaleUnused))
                    fold = false;
            }
            for (const auto* u : in.users()) {
                if (auto* l = dyn_cast<LoadInst>(u); l && l->getPointerOperand() == &in) continue;
                if (auto* st = dyn_cast<StoreInst>(u);
                    st && st->getPointerOperand() == &in && st->getValueOperand() != &in)
                    continue;
                if (auto* g = dyn_cast<GetElementPtrInst>(u); g && g->getPointerOperand() == &in)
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

void Selector::LowerLoad(const LoadInst& load) {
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

void Selector::LowerStore(const StoreInst& store) {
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

void Selector::LowerGep(const GetElementPtrInst& gep) {
    Operand d = Operand::V(VRegs(&gep)[0]);
    GepTerms terms;
    if (!WalkGep(&gep, terms)) RefuseCurrent();
    if (auto* a = dyn_cast<AllocaInst>(gep.getPointerOperand());
        a && allocas_.count(a) && terms.indices.empty()) {
        Memory m;
        m.frame = allocas_[a];
        m.disp = Word(terms.disp);
        Emit(Op::Lea, {d, Operand::M(m)});
        return;
    }
    Operand base = Get1(gep.getPointerOperand());
    Mov(d, base);
    for (const auto& [idx, size] : terms.indices) {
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
    int32_t disp = Word(terms.disp);
    if (disp == 1 || disp == -1 || ((disp == 2 || disp == -2) && terms.indices.empty())) {
        // a pointer's step: INC and DEC take one byte, ADD three
        for (int32_t k = 0; k < (disp < 0 ? -disp : disp); ++k)
            Emit(disp > 0 ? Op::Inc : Op::Dec, {d});
    } else if (disp != 0) {
        Emit(Op::Add, {d, Operand::I(disp)});
    }
}

}  // namespace ir86
