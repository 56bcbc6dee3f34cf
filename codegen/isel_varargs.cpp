// Variadic definitions. A variadic function takes every argument on the
// stack in the external convention, so its variable arguments lie right
// after the fixed ones, the first word lowest; a va_list is the address of
// the next one. clang's 16-bit target leaves `va_arg` for the code generator:
// it reads the argument there and moves the address past its words (an
// argument smaller than a word took a whole one).
#include <llvm/IR/Function.h>

#include "codegen/isel_internal.h"

namespace ir86 {

using namespace llvm;

void Selector::LowerVaStart(const CallInst& call) {
    int offset = 4;  // above the saved BP and the return address
    for (const auto& arg : f_.args()) {
        if (arg.hasByValAttr())
            offset += (int(dl_.getTypeAllocSize(arg.getParamByValType())) + 1) & ~1;
        else
            offset += 2 * Parts(arg.getType());
    }
    FrameObject first;
    first.incoming = true;
    first.offset = offset;
    first.size = 2;
    first.addressed = true;
    int fi = int(mf_.frame.size());
    mf_.frame.push_back(first);
    Memory m;
    m.frame = fi;
    Operand address = NewV();
    Emit(Op::Lea, {address, Operand::M(m)});
    Mov(At(Address(call.getArgOperand(0)), 0), address);
}

void Selector::LowerVaCopy(const CallInst& call) {
    Operand next = NewV();
    Mov(next, At(Address(call.getArgOperand(1)), 0));
    Mov(At(Address(call.getArgOperand(0)), 0), next);
}

void Selector::LowerVaArg(const VAArgInst& in) {
    if (IsComposite(in.getType()) || !Representable(in.getType())) RefuseCurrent();
    Memory list = Address(in.getPointerOperand());
    Operand next = NewV();
    Mov(next, At(list, 0));
    Memory arg;
    arg.base = InReg(next).reg;
    const auto& d = VRegs(&in);
    for (size_t i = 0; i < d.size(); ++i) Mov(Operand::V(d[i]), At(arg, int32_t(2 * i)));
    if (Width(in.getType()) == 1) Emit(Op::And, {Operand::V(d[0]), Operand::I(1)});
    Operand moved = NewV();
    Mov(moved, next);
    Emit(Op::Add, {moved, Operand::I(int32_t(2 * d.size()))});
    Mov(At(list, 0), moved);
}

}  // namespace ir86
