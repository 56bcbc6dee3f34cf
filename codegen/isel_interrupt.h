// The platform's interrupt call, `platform::dos::Interrupt(number, registers)`,
// lowered in line: INT with the structure's fields in the registers.
#pragma once
#include <functional>
#include <vector>

#include "codegen/mir.h"

namespace llvm {
class CallInst;
class Function;
class Value;
}  // namespace llvm

namespace ir86 {

// Before selection: each call becomes loads of the structure's fields, a
// stand-in for the INT and stores of what it leaves, and the structure, when
// it is a local that only those accesses reach, then goes into values, so
// that only the fields set before are loaded and only those read after are
// stored. A number that is not a constant is refused.
void PrepareInterrupts(llvm::Function& function);

// What the call lowering lends to the interrupt's lowering.
struct InterruptLowering {
    std::function<Operand(const llvm::Value*)> value;
    std::function<const std::vector<int>&(const llvm::Value*)> result;
    std::function<void(Instr)> emit;
};

// Lowers a stand-in left by PrepareInterrupts; false for any other call.
bool LowerInterrupt(const llvm::CallInst& call, Function& function,
                    const InterruptLowering& lowering);

}  // namespace ir86
