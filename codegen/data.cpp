#include "codegen/data.h"

#include "codegen/constant_address.h"
#include "codegen/constructors.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/DataLayout.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/Operator.h>

#include <sstream>

namespace ir86 {

using namespace llvm;

namespace {

class DataWriter {
  public:
    DataWriter(const Module& m, const SymbolNames& names, std::ostream& out)
        : dl_(m.getDataLayout()), names_(names), out_(out) {}

    void Global(const GlobalVariable& g) {
        const Constant* init = g.getInitializer();
        name_ = g.getName().str();
        Value(init);
        FlushBytes();
    }
    int written = 0;

  private:
    void Byte(uint8_t b) {
        bytes_.push_back(b);
        ++written;
    }
    void FlushBytes() {
        for (size_t i = 0; i < bytes_.size(); i += 16) {
            out_ << "\tdb ";
            for (size_t k = i; k < bytes_.size() && k < i + 16; ++k)
                out_ << (k > i ? "," : "") << unsigned(bytes_[k]);
            out_ << "\n";
        }
        bytes_.clear();
    }
    void Word(const std::string& text) {
        FlushBytes();
        out_ << "\tdw " << text << "\n";
        written += 2;
    }
    void Integer(uint64_t v, unsigned bytes) {
        for (unsigned i = 0; i < bytes; ++i) Byte(uint8_t(v >> (8 * i)));
    }
    void Value(const Constant* c) {
        Type* t = c->getType();
        uint64_t size = dl_.getTypeAllocSize(t);
        if (isa<ConstantAggregateZero>(c) || isa<ConstantPointerNull>(c) || isa<UndefValue>(c)) {
            for (uint64_t i = 0; i < size; ++i) Byte(0);
            return;
        }
        if (auto* ci = dyn_cast<ConstantInt>(c)) {
            unsigned bytes = unsigned(dl_.getTypeStoreSize(t));
            Integer(ci->getValue().getZExtValue(), bytes);
            for (uint64_t i = bytes; i < size; ++i) Byte(0);
            return;
        }
        if (auto* cf = dyn_cast<ConstantFP>(c)) {
            Integer(cf->getValueAPF().bitcastToAPInt().getZExtValue(), unsigned(size));
            return;
        }
        if (auto* cds = dyn_cast<ConstantDataSequential>(c)) {
            for (unsigned i = 0; i < cds->getNumElements(); ++i)
                Value(cds->getElementAsConstant(i));
            return;
        }
        if (auto* ca = dyn_cast<ConstantArray>(c)) {
            for (const auto& op : ca->operands()) Value(cast<Constant>(op.get()));
            return;
        }
        if (auto* cs = dyn_cast<ConstantStruct>(c)) {
            const StructLayout* layout = dl_.getStructLayout(cs->getType());
            uint64_t at = 0;
            for (unsigned i = 0; i < cs->getNumOperands(); ++i) {
                uint64_t offset = layout->getElementOffset(i);
                for (; at < offset; ++at) Byte(0);
                Value(cs->getOperand(i));
                at = offset + dl_.getTypeAllocSize(cs->getOperand(i)->getType());
            }
            for (; at < size; ++at) Byte(0);
            return;
        }
        std::string text;
        if (size == 2 && (Address(c, text) || Difference(c, text))) {
            Word(text);
            return;
        }
        throw CannotTranslate(name_ + ": cannot translate: its initializer");
    }
    // A global's address plus an offset, or a number as an address.
    bool Address(const Constant* c, std::string& text) {
        std::string sym;
        int64_t off = 0;
        if (!SymbolOffset(c, names_, dl_, sym, off)) return false;
        if (sym.empty())
            text = std::to_string(uint16_t(off));
        else
            text = off ? sym + (off > 0 ? "+" : "") + std::to_string(off) : sym;
        return true;
    }
    // The distance between two addresses, which nasm computes.
    bool Difference(const Constant* c, std::string& text) {
        auto* expression = dyn_cast<ConstantExpr>(c);
        if (!expression || expression->getOpcode() != Instruction::Sub) return false;
        std::string left, right;
        if (!Address(expression->getOperand(0), left) || !Address(expression->getOperand(1), right))
            return false;
        text = "(" + left + ")-(" + right + ")";
        return true;
    }

    const DataLayout& dl_;
    const SymbolNames& names_;
    std::ostream& out_;
    std::vector<uint8_t> bytes_;
    std::string name_;
};

// Zeros and undefined bytes (the padding of a structure) alike: the
// start-up clears the uninitialised data.
bool AllZero(const Constant* c) {
    if (c->isNullValue() || isa<UndefValue>(c)) return true;
    if (!isa<ConstantAggregate>(c)) return false;
    for (const auto& op : c->operands())
        if (!AllZero(cast<Constant>(op.get()))) return false;
    return true;
}

}  // namespace

std::pair<int, int> PrintGlobals(const Module& module, const SymbolNames& names, std::ostream& out,
                                 const std::function<bool(const GlobalVariable&)>& kept) {
    const DataLayout& dl = module.getDataLayout();
    std::ostringstream data, bss;
    DataWriter writer(module, names, data);
    int bssBytes = 0;
    for (const auto& g : module.globals()) {
        if (g.isDeclaration()) continue;
        if (g.getName().startswith("llvm.")) {
            // the destructors never run: the program ends through DOS
            if (g.getName() == "llvm.used" || g.getName() == "llvm.compiler.used" ||
                g.getName() == "llvm.global_dtors")
                continue;
            if (g.getName() == "llvm.global_ctors") {
                PrintConstructorTable(module, names, data);
                continue;
            }
            throw CannotTranslate(g.getName().str() + ": cannot translate: its use");
        }
        if (kept && !kept(g)) continue;
        unsigned align = unsigned(g.getAlign() ? g.getAlign()->value() : 1);
        int size = int(dl.getTypeAllocSize(g.getValueType()));
        if (AllZero(g.getInitializer()) && !g.isConstant()) {
            if (align >= 2) bss << "\talignb 2\n";
            bss << names.Of(&g) << ":\n\tresb " << size << "\n";
            bssBytes += size + (align >= 2 ? 1 : 0);
            continue;
        }
        if (align >= 2) data << "\talign 2, db 0\n";
        data << names.Of(&g) << ":\n";
        writer.Global(g);
    }
    out << "section .data\n" << data.str() << "section .bss\n" << bss.str();
    return {writer.written, bssBytes};
}

}  // namespace ir86
