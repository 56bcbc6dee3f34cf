#include "codegen/prepare_interrupts.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/DataLayout.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/LegacyPassManager.h>
#include <llvm/IR/Module.h>
#include <llvm/Pass.h>
#include <llvm/Transforms/InstCombine/InstCombine.h>
#include <llvm/Transforms/Scalar.h>

#include <vector>

namespace ir86 {

using namespace llvm;

namespace {

using namespace interrupt;

bool Calls(const CallInst& call, const char* name) {
    const llvm::Function* f = call.getCalledFunction();
    return f && f->getName() == name;
}

// Which of the eight register words a local structure holds anything in
// before its one interrupt: a word no store reaches goes in undefined, so
// that it is not loaded. A structure reached otherwise holds all of them.
bool StoredBytes(const Value* address, int64_t offset, const DataLayout& layout, uint32_t& stored,
                 int& interrupts) {
    for (const User* user : address->users()) {
        if (auto* store = dyn_cast<StoreInst>(user)) {
            if (store->getValueOperand() == address) return false;
            uint64_t size = layout.getTypeStoreSize(store->getValueOperand()->getType());
            for (uint64_t b = 0; b < size; ++b)
                if (offset + int64_t(b) >= 0 && offset + int64_t(b) < 32)
                    stored |= 1u << (offset + int64_t(b));
        } else if (isa<LoadInst>(user)) {
        } else if (auto* cast = dyn_cast<BitCastInst>(user)) {
            if (!StoredBytes(cast, offset, layout, stored, interrupts)) return false;
        } else if (auto* gep = dyn_cast<GetElementPtrInst>(user)) {
            APInt delta(layout.getIndexTypeSizeInBits(gep->getType()), 0);
            if (!gep->accumulateConstantOffset(layout, delta)) return false;
            if (!StoredBytes(gep, offset + delta.getSExtValue(), layout, stored, interrupts))
                return false;
        } else if (auto* call = dyn_cast<CallInst>(user)) {
            if (call->isLifetimeStartOrEnd()) continue;
            if (!Calls(*call, CallName) || call->getArgOperand(1) != address || offset != 0)
                return false;
            ++interrupts;
        } else {
            return false;
        }
    }
    return true;
}

uint32_t WordsGiven(const CallInst& call) {
    constexpr uint32_t All = (1u << InputWords) - 1;
    const Value* base = call.getArgOperand(1)->stripPointerCasts();
    if (!isa<AllocaInst>(base)) return All;
    uint32_t stored = 0;
    int interrupts = 0;
    const DataLayout& layout = call.getModule()->getDataLayout();
    if (!StoredBytes(base, 0, layout, stored, interrupts) || interrupts != 1) return All;
    uint32_t words = 0;
    for (int k = 0; k < InputWords; ++k)
        if (stored >> (2 * k) & 3) words |= 1u << k;
    return words;
}

void Rewrite(CallInst& call, uint32_t given, FunctionCallee standIn, FunctionCallee result) {
    IRBuilder<> b(&call);
    Type* word = b.getInt16Ty();
    Value* base = b.CreatePointerCast(call.getArgOperand(1), b.getInt8PtrTy());
    auto field = [&](int k) {
        return b.CreatePointerCast(b.CreateConstInBoundsGEP1_32(b.getInt8Ty(), base, 2 * k),
                                   word->getPointerTo());
    };
    auto* number = cast<ConstantInt>(call.getArgOperand(0));
    std::vector<Value*> inputs{b.getInt16(uint16_t(number->getZExtValue() & 0xFF))};
    for (int k = 0; k < InputWords; ++k)
        inputs.push_back(given >> k & 1 ? b.CreateLoad(word, field(k))
                                        : static_cast<Value*>(UndefValue::get(word)));
    CallInst* interrupt = b.CreateCall(standIn, inputs);
    for (int k = 0; k < Words; ++k)
        b.CreateStore(b.CreateCall(result, {interrupt, b.getInt16(uint16_t(k))}), field(k));
    call.eraseFromParent();
}

bool CarryOnly(const Value& flags) {
    for (const User* user : flags.users()) {
        if (auto* trunc = dyn_cast<TruncInst>(user); trunc && trunc->getType()->isIntegerTy(1))
            continue;
        auto* bits = dyn_cast<BinaryOperator>(user);
        auto* mask = bits ? dyn_cast<ConstantInt>(bits->getOperand(1)) : nullptr;
        if (!bits || bits->getOpcode() != Instruction::And || !mask || !mask->isOne()) return false;
    }
    return true;
}

// A flags word read only for its carry (`flags & 1`, or its truncation to a
// bool) becomes the carry itself, which the selector takes from the flags
// the INT leaves, without pushing them.
bool TakeCarries(llvm::Function& function, FunctionCallee carry) {
    std::vector<CallInst*> flags;
    for (auto& block : function)
        for (auto& in : block)
            if (auto* call = dyn_cast<CallInst>(&in);
                call && Calls(*call, ResultName) && !call->use_empty() &&
                cast<ConstantInt>(call->getArgOperand(1))->getZExtValue() == FlagsWord &&
                CarryOnly(*call))
                flags.push_back(call);
    for (CallInst* word : flags) {
        IRBuilder<> b(word);
        Value* bit = b.CreateCall(carry, {word->getArgOperand(0)});
        for (User* user : std::vector<User*>(word->user_begin(), word->user_end())) {
            auto* in = cast<Instruction>(user);
            in->replaceAllUsesWith(isa<TruncInst>(in) ? bit : b.CreateZExt(bit, in->getType()));
            in->eraseFromParent();
        }
        word->eraseFromParent();
    }
    return !flags.empty();
}

void Simplify(llvm::Function& function, bool intoValues) {
    legacy::FunctionPassManager passes(function.getParent());
    if (intoValues) passes.add(createSROAPass());
    passes.add(createInstructionCombiningPass());
    passes.doInitialization();
    passes.run(function);
    passes.doFinalization();
}

}  // namespace

void PrepareInterrupts(llvm::Function& function) {
    std::vector<CallInst*> calls;
    for (auto& block : function)
        for (auto& in : block)
            if (auto* call = dyn_cast<CallInst>(&in);
                call && Calls(*call, CallName) && isa<ConstantInt>(call->getArgOperand(0)))
                calls.push_back(call);
    if (calls.empty()) return;
    Module& module = *function.getParent();
    Type* word = Type::getInt16Ty(module.getContext());
    FunctionCallee standIn = module.getOrInsertFunction(
        StandInName, FunctionType::get(word, std::vector<Type*>(1 + InputWords, word), false));
    AttributeList pure =
        AttributeList::get(module.getContext(), AttributeList::FunctionIndex,
                           {Attribute::ReadNone, Attribute::NoUnwind, Attribute::WillReturn});
    FunctionCallee result = module.getOrInsertFunction(ResultName, pure, word, word, word);
    std::vector<uint32_t> given;
    for (CallInst* call : calls) given.push_back(WordsGiven(*call));
    for (size_t i = 0; i < calls.size(); ++i) Rewrite(*calls[i], given[i], standIn, result);
    // A local structure whose every access is a load or store of a field
    // becomes values: what is never stored is undefined and stays unloaded,
    // what is never read is not stored.
    Simplify(function, true);
    Type* bit = Type::getInt1Ty(module.getContext());
    if (TakeCarries(function, module.getOrInsertFunction(CarryName, pure, bit, word)))
        Simplify(function, false);
}

}  // namespace ir86
