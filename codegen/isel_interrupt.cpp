// The platform's interrupt written in line: the stand-ins PrepareInterrupts
// left (prepare_interrupts.h) become one INT with the structure's words in
// the registers, and what it leaves in the values read after it.
#include <llvm/Analysis/ValueTracking.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/Instructions.h>
#include <llvm/Support/KnownBits.h>

#include <iterator>

#include "codegen/isel_internal.h"
#include "codegen/prepare_interrupts.h"

namespace ir86 {

using namespace llvm;
using namespace interrupt;

namespace {

constexpr RegMask Ax = Bit(Reg::AX), Bx = Bit(Reg::BX), Cx = Bit(Reg::CX), Dx = Bit(Reg::DX),
                  Di = Bit(Reg::DI);

// The general registers an interrupt may change, as the BIOS and DOS
// document them, whatever the service reads back; an interrupt or function
// not listed may change all six. Function -1: whatever AH holds.
struct Changes {
    int number;
    int function;
    RegMask registers;
};
constexpr Changes documented[] = {
    // The fixed-disk BIOS: AH the status, AL a count; function 08h hands
    // back CX, DX, BL and (some BIOSes, for fixed disks too) ES:DI. SI and
    // BP stay.
    {0x13, -1, Ax | Bx | Cx | Dx | Di},
    // DOS saves every register on entry and returns the caller's, but for
    // the results these functions put in AX BX CX DX (and ES).
    {0x21, 0x01, Ax | Bx | Cx | Dx},  // read a key with echo
    {0x21, 0x02, Ax | Bx | Cx | Dx},  // write a character
    {0x21, 0x05, Ax | Bx | Cx | Dx},  // printer output
    {0x21, 0x08, Ax | Bx | Cx | Dx},  // read a key without echo
    {0x21, 0x09, Ax | Bx | Cx | Dx},  // write a $-terminated text
    {0x21, 0x0A, Ax | Bx | Cx | Dx},  // read a line
    {0x21, 0x0B, Ax | Bx | Cx | Dx},  // key status
    {0x21, 0x25, Ax | Bx | Cx | Dx},  // set a vector
    {0x21, 0x2A, Ax | Bx | Cx | Dx},  // date
    {0x21, 0x2C, Ax | Bx | Cx | Dx},  // time
    {0x21, 0x30, Ax | Bx | Cx | Dx},  // version
    {0x21, 0x35, Ax | Bx | Cx | Dx},  // get a vector
    {0x21, 0x4A, Ax | Bx | Cx | Dx},  // resize a memory block
    {0x21, 0x4C, Ax | Bx | Cx | Dx},  // end the program
};

// AH as it goes in, when every bit of it is known; else -1.
int KnownFunction(const Value* ax, const DataLayout& layout) {
    if (isa<UndefValue>(ax)) return -1;
    KnownBits known = computeKnownBits(ax, layout);
    APInt high = known.Zero.lshr(8) | known.One.lshr(8);
    if (!high.trunc(8).isAllOnes()) return -1;
    return int(known.One.lshr(8).trunc(8).getZExtValue());
}

RegMask Changed(int number, int function) {
    for (const Changes& c : documented)
        if (c.number == number && (c.function < 0 || c.function == function)) return c.registers;
    return AnyWord;
}

}  // namespace

void Selector::LowerInterrupt(const CallInst& call) {
    // Each word read after the INT, by every reading of it, and the carry.
    std::vector<const Value*> results[Words], carries;
    for (const User* user : call.users()) {
        auto* read = cast<CallInst>(user);
        if (read->use_empty()) continue;
        if (read->getCalledFunction()->getName() == CarryName)
            carries.push_back(read);
        else
            results[cast<ConstantInt>(read->getArgOperand(1))->getZExtValue()].push_back(read);
    }
    auto given = [&](int k) {
        return !isa<UndefValue>(call.getArgOperand(1 + k));
    };
    int number = int(cast<ConstantInt>(call.getArgOperand(0))->getZExtValue());
    RegMask changed = Changed(number, KnownFunction(call.getArgOperand(1), dl_));
    for (int k = 0; k < GeneralWords; ++k)
        if (!results[k].empty()) changed |= Bit(GeneralRegisters[k]);

    // Flags, ES and DS come out through general registers the INT changes
    // and nothing reads back; without enough of them, through words of the
    // frame, and then the segment registers go in through the frame too,
    // so that the INT never waits for a register all of them hold.
    std::vector<Reg> free;
    for (int k = 0; k < GeneralWords; ++k)
        if (results[k].empty() && (changed & Bit(GeneralRegisters[k])))
            free.push_back(GeneralRegisters[k]);
    int captures =
        !results[FlagsWord].empty() + !results[EsWord].empty() + !results[DsWord].empty();
    int loaded = 0;
    for (int k = 0; k < InputWords; ++k) loaded += given(k);
    bool throughFrame = captures > int(free.size()) || loaded > GeneralWords;
    auto frameWord = [&] {
        FrameObject slot;
        slot.size = 2;
        mf_.frame.push_back(slot);
        Memory m;
        m.frame = int(mf_.frame.size()) - 1;
        return Operand::M(m);
    };

    Instr in;
    in.op = Op::Interrupt;
    in.ops.assign(6, Operand{});
    in.ops[0] = Operand::I(number);
    // Every value first, so that what computes one never meets a register
    // already loaded for the INT.
    Operand values[InputWords];
    for (int k = 0; k < InputWords; ++k)
        if (given(k)) values[k] = Get1(call.getArgOperand(1 + k));
    for (int k : {EsWord, DsWord}) {
        if (!given(k)) continue;
        const Operand& value = values[k];
        Operand source = throughFrame ? frameWord() : NewV();
        if (throughFrame || !value.IsReg())
            Mov(source, value);
        else
            source = value;
        in.ops[k == EsWord ? 1 : 2] = source;
    }
    for (int k = 0; k < GeneralWords; ++k) {
        if (!given(k)) continue;
        Mov(Operand::P(GeneralRegisters[k]), values[k]);
        in.implicitUses.push_back(GeneralRegisters[k]);
    }
    size_t nextFree = 0;
    for (int k : {FlagsWord, EsWord, DsWord}) {
        if (results[k].empty()) continue;
        in.ops[k == FlagsWord ? 3
               : k == EsWord  ? 4
                              : 5] = throughFrame ? frameWord() : Operand::P(free[nextFree++]);
    }
    for (Reg r : GeneralRegisters)
        if (changed & Bit(r)) in.implicitDefs.push_back(r);
    Instr interrupt = in;
    Emit(std::move(in));

    // The carry first, while nothing has touched the flags: 0, plus CF.
    for (const Value* carry : carries) {
        Operand bit = Operand::V(VRegs(carry)[0]);
        Mov(bit, Operand::I(0));
        Emit(Op::Adc, {bit, Operand::I(0)});
    }
    for (int k = 0; k < Words; ++k) {
        Operand source = k < GeneralWords ? Operand::P(GeneralRegisters[k])
                         : k == FlagsWord ? interrupt.ops[3]
                         : k == EsWord    ? interrupt.ops[4]
                                          : interrupt.ops[5];
        for (const Value* read : results[k]) Mov(Operand::V(VRegs(read)[0]), source);
    }
}

}  // namespace ir86
