#include "codegen/constant_address.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/DataLayout.h>
#include <llvm/IR/GlobalValue.h>
#include <llvm/IR/Operator.h>

namespace ir86 {

using namespace llvm;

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
        case Instruction::IntToPtr:
        case Instruction::PtrToInt:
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
        default:
            return false;
    }
}

}  // namespace ir86
