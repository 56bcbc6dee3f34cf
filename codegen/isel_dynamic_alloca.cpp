// Allocas the frame cannot place: of a variable size (a C array of a run-time
// length, alloca()) or outside the entry block. Each moves SP down by its
// size, rounded to whole words, and is the new SP; the frame stays
// BP-relative, so nothing else moves. A function with one keeps SP as the
// prologue left it and puts it back before it returns, and
// llvm.stacksave/stackrestore (which clang puts around an array of a
// run-time length in a loop) read and set SP itself.
#include <llvm/IR/Constants.h>
#include <llvm/IR/Function.h>

#include "codegen/isel_internal.h"

namespace ir86 {

using namespace llvm;

void Selector::SaveStackPointer() {
    for (const auto& bb : f_)
        for (const auto& in : bb)
            if (auto* a = dyn_cast<AllocaInst>(&in); a && !allocas_.count(a)) {
                savedSp_ = mf_.NewVReg();
                Emit(Op::CopySp, {Operand::V(savedSp_)});
                return;
            }
}

void Selector::RestoreStackPointer() {
    if (savedSp_ >= 0) Mov(Operand::P(Reg::SP), Operand::V(savedSp_));
}

void Selector::LowerDynamicAlloca(const AllocaInst& a) {
    uint64_t each = dl_.getTypeAllocSize(a.getAllocatedType());
    Operand sp = Operand::P(Reg::SP);
    if (auto* n = dyn_cast<ConstantInt>(a.getArraySize())) {
        uint64_t bytes = (each * n->getZExtValue() + 1) & ~uint64_t(1);
        if (bytes > 0xFFFF) RefuseCurrent();
        if (bytes) Emit(Op::Sub, {sp, Operand::I(Word(int64_t(bytes)))});
    } else {
        // the count's low word: no object of the small model is larger
        Operand bytes = NewV();
        Mov(bytes, Get1(a.getArraySize()));
        if (Width(a.getArraySize()->getType()) == 8) Emit(Op::And, {bytes, Operand::I(0xFF)});
        if (each != 1) {
            if ((each & (each - 1)) == 0) {
                int shift = 0;
                while ((uint64_t(1) << shift) != each) ++shift;
                Repeat(Op::Shl, {bytes}, shift);
            } else {
                Mov(Operand::P(Reg::AX), bytes);
                Emit(Op::Mul, {InReg(Operand::I(Word(int64_t(each))))});
                Mov(bytes, Operand::P(Reg::AX));
            }
        }
        Emit(Op::Add, {bytes, Operand::I(1)});
        Emit(Op::And, {bytes, Operand::I(Word(-2))});
        Emit(Op::Sub, {sp, bytes});
    }
    uint64_t align = a.getAlign().value();
    if (align > 2) Emit(Op::And, {sp, Operand::I(Word(-int64_t(align)))});
    Emit(Op::CopySp, {Operand::V(VRegs(&a)[0])});
}

void Selector::LowerStackSave(const CallInst& call) {
    Emit(Op::CopySp, {Operand::V(VRegs(&call)[0])});
}

void Selector::LowerStackRestore(const CallInst& call) {
    Mov(Operand::P(Reg::SP), Get1(call.getArgOperand(0)));
}

}  // namespace ir86
