#include "codegen/constant_address.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/DataLayout.h>
#include <llvm/IR/GlobalValue.h>
#include <llvm/IR/Operator.h>

#include <utility>

namespace ir86 {

using namespace llvm;

namespace {

// An integer narrower than an address cannot hold one: ptrtoint to i8 or i1
// keeps only the low bits, which only the code can compute.
bool HoldsAddress(const Type* type) {
    return type->isPointerTy() || (type->isIntegerTy() && type->getIntegerBitWidth() >= 16);
}

}  // namespace

bool SymbolOffset(const Constant* constant, const SymbolNames& names, const DataLayout& layout,
                  std::string& symbol, int64_t& offset) {
    if (auto* global = dyn_cast<GlobalValue>(constant)) {
        symbol = names.Of(global);
        offset = 0;
        return true;
    }
    auto* expression = dyn_cast<ConstantExpr>(constant);
    if (!expression) return false;
    switch (expression->getOpcode()) {
        case Instruction::BitCast:
            return SymbolOffset(expression->getOperand(0), names, layout, symbol, offset);
        case Instruction::IntToPtr: {
            // an address made of a number: a fixed place of the segment (the
            // BIOS data area), or the offsets a secondary vtable starts with
            if (auto* number = dyn_cast<ConstantInt>(expression->getOperand(0))) {
                symbol.clear();
                offset = int16_t(uint16_t(number->getValue().getLoBits(16).getZExtValue()));
                return true;
            }
            if (!HoldsAddress(expression->getOperand(0)->getType())) return false;
            return SymbolOffset(expression->getOperand(0), names, layout, symbol, offset);
        }
        case Instruction::PtrToInt:
            if (!HoldsAddress(expression->getType())) return false;
            return SymbolOffset(expression->getOperand(0), names, layout, symbol, offset);
        case Instruction::GetElementPtr: {
            APInt indexed(16, 0);
            if (!cast<GEPOperator>(expression)->accumulateConstantOffset(layout, indexed))
                return false;
            if (!SymbolOffset(expression->getOperand(0), names, layout, symbol, offset))
                return false;
            offset += indexed.getSExtValue();
            return true;
        }
        case Instruction::Add:
        case Instruction::Sub: {
            // an address plus or minus a number, written as arithmetic on the
            // address as an integer (`add (ptrtoint @g), K`): the sum wraps as
            // the 16-bit address does
            if (!expression->getType()->isIntegerTy(16)) return false;
            const Constant* address = expression->getOperand(0);
            const Constant* amount = expression->getOperand(1);
            const bool subtract = expression->getOpcode() == Instruction::Sub;
            if (!subtract && isa<ConstantInt>(address)) std::swap(address, amount);
            auto* number = dyn_cast<ConstantInt>(amount);
            if (!number || !SymbolOffset(address, names, layout, symbol, offset)) return false;
            const int64_t k = number->getSExtValue();
            offset = int16_t(uint16_t(offset + (subtract ? -k : k)));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace ir86
