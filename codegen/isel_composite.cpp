// Structures, arrays and vectors as values: the optimiser leaves them where a
// function returns two results at once or copies a small structure, and the
// scalarizer leaves the vectors a function takes or returns. Each is held as
// the words of its scalar elements, in order; extracting or inserting one is
// a copy of its words, and a load or a store goes element by element at the
// element's offset. Arithmetic on vectors never gets here: ScalarizeVectors
// has turned it into arithmetic on the elements.
#include <llvm/IR/Constants.h>
#include <llvm/IR/DerivedTypes.h>

#include "codegen/isel_internal.h"

namespace ir86 {

using namespace llvm;

bool IsComposite(const Type* t) {
    return t->isStructTy() || t->isArrayTy() || isa<FixedVectorType>(t);
}

void LeavesOf(Type* t, const DataLayout& dl, uint64_t offset, std::vector<Leaf>& out) {
    if (auto* st = dyn_cast<StructType>(t)) {
        const StructLayout* layout = dl.getStructLayout(st);
        for (unsigned i = 0; i < st->getNumElements(); ++i)
            LeavesOf(st->getElementType(i), dl, offset + layout->getElementOffset(i), out);
    } else if (auto* at = dyn_cast<ArrayType>(t)) {
        uint64_t size = dl.getTypeAllocSize(at->getElementType());
        for (uint64_t i = 0; i < at->getNumElements(); ++i)
            LeavesOf(at->getElementType(), dl, offset + i * size, out);
    } else if (auto* vt = dyn_cast<FixedVectorType>(t)) {
        // a vector's elements are packed: of i1, one per bit, which no
        // element-by-element access can take (offset ~0 marks them)
        uint64_t bits = vt->getElementType()->getPrimitiveSizeInBits();
        for (unsigned i = 0; i < vt->getNumElements(); ++i)
            LeavesOf(vt->getElementType(), dl, bits % 8 ? ~uint64_t(0) : offset + i * bits / 8,
                     out);
    } else {
        out.push_back({t, offset});
    }
}

int Selector::CompositeParts(Type* t) {
    std::vector<Leaf> leaves;
    LeavesOf(t, dl_, 0, leaves);
    int n = 0;
    for (const auto& leaf : leaves) {
        if (!Representable(leaf.type)) RefuseCurrent();
        n += Parts(leaf.type);
    }
    return n;
}

std::vector<Operand> Selector::GetComposite(const Constant* c) {
    std::vector<Operand> out;
    Type* t = c->getType();
    unsigned n = t->isStructTy()  ? t->getStructNumElements()
                 : t->isArrayTy() ? unsigned(t->getArrayNumElements())
                                  : cast<FixedVectorType>(t)->getNumElements();
    for (unsigned i = 0; i < n; ++i) {
        const Constant* e = c->getAggregateElement(i);
        if (!e) Refuse(*c);
        auto words = Get(e);
        out.insert(out.end(), words.begin(), words.end());
    }
    return out;
}

namespace {

// The element type at a position of an aggregate, and the words before it.
Type* Descend(Type* t, unsigned index, int& first, const std::function<int(Type*)>& parts) {
    if (auto* st = dyn_cast<StructType>(t)) {
        for (unsigned i = 0; i < index; ++i) first += parts(st->getElementType(i));
        return st->getElementType(index);
    }
    Type* element =
        t->isArrayTy() ? t->getArrayElementType() : cast<FixedVectorType>(t)->getElementType();
    first += int(index) * parts(element);
    return element;
}

}  // namespace

// The value's words are those of `whole`, but from `first` on those of
// `inserted`.
void Selector::CopyParts(const Value* whole, const std::vector<Operand>& inserted, int first) {
    auto w = Get(whole);
    const auto& d = VRegs(inst_);
    for (size_t i = 0; i < d.size(); ++i) {
        bool in = int(i) >= first && int(i) < first + int(inserted.size());
        Mov(Operand::V(d[i]), in ? inserted[i - size_t(first)] : w[i]);
    }
}

void Selector::LowerExtractValue(const ExtractValueInst& in) {
    auto parts = [&](Type* t) {
        return Parts(t);
    };
    Type* t = in.getAggregateOperand()->getType();
    int first = 0;
    for (unsigned index : in.getIndices()) t = Descend(t, index, first, parts);
    auto w = Get(in.getAggregateOperand());
    const auto& d = VRegs(&in);
    for (size_t i = 0; i < d.size(); ++i) Mov(Operand::V(d[i]), w[size_t(first) + i]);
}

void Selector::LowerInsertValue(const InsertValueInst& in) {
    auto parts = [&](Type* t) {
        return Parts(t);
    };
    Type* t = in.getAggregateOperand()->getType();
    int first = 0;
    for (unsigned index : in.getIndices()) t = Descend(t, index, first, parts);
    CopyParts(in.getAggregateOperand(), Get(in.getInsertedValueOperand()), first);
}

void Selector::LowerExtractElement(const ExtractElementInst& in) {
    auto* index = dyn_cast<ConstantInt>(in.getIndexOperand());
    auto* vt = cast<FixedVectorType>(in.getVectorOperandType());
    const auto& d = VRegs(&in);
    if (!index || index->getZExtValue() >= vt->getNumElements()) {
        for (int r : d) Mov(Operand::V(r), Operand::I(0));  // poison
        if (!index) RefuseCurrent();
        return;
    }
    int first = int(index->getZExtValue()) * Parts(vt->getElementType());
    auto w = Get(in.getVectorOperand());
    for (size_t i = 0; i < d.size(); ++i) Mov(Operand::V(d[i]), w[size_t(first) + i]);
}

void Selector::LowerInsertElement(const InsertElementInst& in) {
    auto* index = dyn_cast<ConstantInt>(in.getOperand(2));
    auto* vt = cast<FixedVectorType>(in.getType());
    if (!index) RefuseCurrent();
    int first = index->getZExtValue() < vt->getNumElements()
                    ? int(index->getZExtValue()) * Parts(vt->getElementType())
                    : -1 - int(Parts(vt));  // poison: nothing inserted
    CopyParts(in.getOperand(0), Get(in.getOperand(1)), first);
}

void Selector::LowerShuffleVector(const ShuffleVectorInst& in) {
    auto* vt = cast<FixedVectorType>(in.getOperand(0)->getType());
    int n = int(vt->getNumElements());
    int each = Parts(vt->getElementType());
    auto a = Get(in.getOperand(0));
    auto b = Get(in.getOperand(1));
    const auto& d = VRegs(&in);
    for (size_t k = 0; k < in.getShuffleMask().size(); ++k) {
        int m = in.getMaskValue(unsigned(k));
        for (int i = 0; i < each; ++i) {
            Operand s = m < 0   ? Operand::I(0)
                        : m < n ? a[size_t(m * each + i)]
                                : b[size_t((m - n) * each + i)];
            Mov(Operand::V(d[k * size_t(each) + size_t(i)]), s);
        }
    }
}

// A bitcast copies words: a vector of bytes and an integer, say, differ in
// how they hold the same bytes.
bool Selector::SameWords(Type* a, Type* b) {
    if (!IsComposite(a) && !IsComposite(b)) return true;
    for (Type* t : {a, b}) {
        std::vector<Leaf> leaves;
        LeavesOf(t, dl_, 0, leaves);
        for (const auto& leaf : leaves)
            if (Width(leaf.type) % 16 != 0) return false;
    }
    return Parts(a) == Parts(b);
}

void Selector::LowerCompositeLoad(const LoadInst& load) {
    std::vector<Leaf> leaves;
    LeavesOf(load.getType(), dl_, 0, leaves);
    Memory m = Address(load.getPointerOperand());
    const auto& d = VRegs(&load);
    size_t next = 0;
    for (const auto& leaf : leaves) {
        if (leaf.offset == ~uint64_t(0)) RefuseCurrent();
        int32_t at = int32_t(leaf.offset);
        auto read = [&](Operand dst, int32_t extra, bool byte) {
            Instr in;
            in.op = Op::Mov;
            in.byte = byte;
            in.isVolatile = load.isVolatile();
            in.ops = {dst, At(m, at + extra)};
            Emit(std::move(in));
        };
        if (Width(leaf.type) <= 8) {
            read(Operand::V(d[next]), 0, true);
            if (Width(leaf.type) == 1) Emit(Op::And, {Operand::V(d[next]), Operand::I(1)});
            ++next;
            continue;
        }
        for (int i = 0; i < Parts(leaf.type); ++i) read(Operand::V(d[next++]), 2 * i, false);
    }
}

void Selector::LowerCompositeStore(const StoreInst& store) {
    std::vector<Leaf> leaves;
    LeavesOf(store.getValueOperand()->getType(), dl_, 0, leaves);
    auto v = Get(store.getValueOperand());
    Memory m = Address(store.getPointerOperand());
    size_t next = 0;
    for (const auto& leaf : leaves) {
        if (leaf.offset == ~uint64_t(0)) RefuseCurrent();
        int32_t at = int32_t(leaf.offset);
        auto write = [&](int32_t extra, Operand s, bool byte) {
            Instr in;
            in.op = Op::Mov;
            in.byte = byte;
            in.isVolatile = store.isVolatile();
            in.ops = {At(m, at + extra), s};
            Emit(std::move(in));
        };
        if (Width(leaf.type) <= 8) {
            Operand s = v[next++];
            if (s.kind == Operand::Immediate) s.imm = int8_t(s.imm);
            if (s.kind == Operand::Symbol) s = InReg(s);
            write(0, s, true);
            continue;
        }
        for (int i = 0; i < Parts(leaf.type); ++i) write(2 * i, v[next++], false);
    }
}

}  // namespace ir86
