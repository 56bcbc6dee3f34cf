#include "codegen/isel_interrupt.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/DataLayout.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/LegacyPassManager.h>
#include <llvm/IR/Module.h>
#include <llvm/Pass.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Transforms/InstCombine/InstCombine.h>
#include <llvm/Transforms/Scalar.h>

#include <string>

#include "codegen/isel.h"

namespace ir86 {

using namespace llvm;

namespace {

// platform::dos::Interrupt(uint8_t, platform::dos::Registers&)
constexpr const char* InterruptName = "_ZN8platform3dos9InterruptEhRNS0_9RegistersE";
// The stand-ins: the INT, taking the number and the eight register words,
// and one of the nine words it leaves (index as in the structure), read from
// the INT's own value.
constexpr const char* StandInName = "ir86.interrupt";
constexpr const char* ResultName = "ir86.interrupt.result";

// The structure's words, as platform/dos/registers.h lays them out: the six
// general registers in this order, then DS, ES and the flags.
constexpr int GeneralWords = 6;
constexpr int InputWords = 8;
constexpr int Words = 9;
constexpr int DsWord = 6, EsWord = 7, FlagsWord = 8;
constexpr Reg GeneralRegisters[GeneralWords] = {Reg::AX, Reg::BX, Reg::CX,
                                                Reg::DX, Reg::SI, Reg::DI};

std::string Printed(const Value& v) {
    std::string text;
    raw_string_ostream out(text);
    v.print(out);
    out.flush();
    size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? text : text.substr(start);
}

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
            if (!Calls(*call, InterruptName) || call->getArgOperand(1) != address || offset != 0)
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

}  // namespace

void PrepareInterrupts(llvm::Function& function) {
    std::vector<CallInst*> calls;
    for (auto& block : function)
        for (auto& in : block)
            if (auto* call = dyn_cast<CallInst>(&in); call && Calls(*call, InterruptName))
                calls.push_back(call);
    if (calls.empty()) return;
    for (CallInst* call : calls)
        if (!isa<ConstantInt>(call->getArgOperand(0)))
            throw CannotTranslate(function.getName().str() +
                                  ": cannot translate: " + Printed(*call));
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
    legacy::FunctionPassManager passes(&module);
    passes.add(createSROAPass());
    passes.add(createInstructionCombiningPass());
    passes.doInitialization();
    passes.run(function);
    passes.doFinalization();
}

bool LowerInterrupt(const CallInst& call, ir86::Function& function,
                    const InterruptLowering& lowering) {
    if (Calls(call, ResultName)) return true;  // taken at the INT
    if (!Calls(call, StandInName)) return false;

    // Each word read after the INT, by every reading of it.
    std::vector<const Value*> results[Words];
    for (const User* user : call.users()) {
        auto* read = cast<CallInst>(user);
        if (read->use_empty()) continue;
        results[cast<ConstantInt>(read->getArgOperand(1))->getZExtValue()].push_back(read);
    }
    auto given = [&](int k) {
        return !isa<UndefValue>(call.getArgOperand(1 + k));
    };

    // Flags, ES and DS come out through general registers the INT leaves
    // free; without enough of them, through words of the frame, and then the
    // segment registers go in through the frame too, so that the INT never
    // waits for a register all of them hold.
    std::vector<Reg> free;
    for (int k = 0; k < GeneralWords; ++k)
        if (results[k].empty()) free.push_back(GeneralRegisters[k]);
    int captures =
        !results[FlagsWord].empty() + !results[EsWord].empty() + !results[DsWord].empty();
    int loaded = 0;
    for (int k = 0; k < InputWords; ++k) loaded += given(k);
    bool throughFrame = captures > int(free.size()) || loaded > GeneralWords;
    auto frameWord = [&] {
        FrameObject slot;
        slot.size = 2;
        function.frame.push_back(slot);
        Memory m;
        m.frame = int(function.frame.size()) - 1;
        return Operand::M(m);
    };

    Instr in;
    in.op = Op::Interrupt;
    in.ops.assign(6, Operand{});
    in.ops[0] = Operand::I(int32_t(cast<ConstantInt>(call.getArgOperand(0))->getZExtValue()));
    // Every value first, so that what computes one never meets a register
    // already loaded for the INT.
    Operand values[InputWords];
    for (int k = 0; k < InputWords; ++k)
        if (given(k)) values[k] = lowering.value(call.getArgOperand(1 + k));
    for (int k : {EsWord, DsWord}) {
        if (!given(k)) continue;
        const Operand& value = values[k];
        Operand source = throughFrame ? frameWord() : Operand::V(function.NewVReg());
        if (throughFrame || !value.IsReg())
            lowering.emit(MakeMov(source, value));
        else
            source = value;
        in.ops[k == EsWord ? 1 : 2] = source;
    }
    for (int k = 0; k < GeneralWords; ++k) {
        if (!given(k)) continue;
        lowering.emit(MakeMov(Operand::P(GeneralRegisters[k]), values[k]));
        in.implicitUses.push_back(GeneralRegisters[k]);
    }
    size_t nextFree = 0;
    for (int k : {FlagsWord, EsWord, DsWord}) {
        if (results[k].empty()) continue;
        in.ops[k == FlagsWord ? 3
               : k == EsWord  ? 4
                              : 5] = throughFrame ? frameWord() : Operand::P(free[nextFree++]);
    }
    in.implicitDefs.assign(std::begin(GeneralRegisters), std::end(GeneralRegisters));
    Instr interrupt = in;
    lowering.emit(std::move(in));

    for (int k = 0; k < Words; ++k) {
        Operand source = k < GeneralWords ? Operand::P(GeneralRegisters[k])
                         : k == FlagsWord ? interrupt.ops[3]
                         : k == EsWord    ? interrupt.ops[4]
                                          : interrupt.ops[5];
        for (const Value* read : results[k])
            lowering.emit(MakeMov(Operand::V(lowering.result(read)[0]), source));
    }
    return true;
}

}  // namespace ir86
