// Code that must never be reached: llvm.trap, and an `unreachable` the
// optimiser left where a program's behaviour is undefined (the end of a
// function that returns nothing it promised, a switch's impossible case).
// Both call the runtime's trap, which ends the program with a message,
// instead of running on into what follows the function.
#include <llvm/IR/IntrinsicInst.h>

#include "codegen/isel_internal.h"
#include "codegen/prepare_interrupts.h"

namespace ir86 {

using namespace llvm;

void Selector::LowerTrap(const CallInst&) { CallHelper(Helper::Trap, {}); }

// After a call that does not return (the program's own exit, a trap) the
// `unreachable` is true and costs nothing; so it is right after an
// interrupt, where only the programmer's own `__builtin_unreachable()` puts
// it: the interrupt ends the program (int 21h 4Ch, int 20h).
void Selector::LowerUnreachable(const UnreachableInst& in) {
    if (auto* call = dyn_cast_or_null<CallBase>(in.getPrevNode())) {
        const llvm::Function* callee = call->getCalledFunction();
        if (call->doesNotReturn() || (callee && callee->getName() == interrupt::StandInName))
            return;
    }
    CallHelper(Helper::Trap, {});
}

}  // namespace ir86
