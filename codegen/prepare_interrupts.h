// Before selection: each call of the platform's interrupt,
// `platform::dos::Interrupt(number, registers)` (platform/dos/registers.h),
// becomes loads of the structure's words, a stand-in for the INT and stores
// of the words it leaves, and a local structure that only those accesses
// reach then goes into values: only the words stored before the call are
// loaded and only those read after it are stored. A flags word of which
// only the carry is read becomes the carry alone, taken straight from the
// flags. A call whose number is not a constant is left for the selector to
// refuse.
#pragma once
#include "codegen/target.h"

namespace llvm {
class Function;
}

namespace ir86 {

void PrepareInterrupts(llvm::Function& function);

// What the stand-ins are called and how the structure lays out its words.
namespace interrupt {

// platform::dos::Interrupt(uint8_t, platform::dos::Registers&)
constexpr const char* CallName = "_ZN8platform3dos9InterruptEhRNS0_9RegistersE";
// The INT, taking the number and the eight register words; one of the nine
// words it leaves (the index as in the structure), read from the INT's own
// value; and the carry it leaves, as an i1.
constexpr const char* StandInName = "ir86.interrupt";
constexpr const char* ResultName = "ir86.interrupt.result";
constexpr const char* CarryName = "ir86.interrupt.carry";

// The six general registers in this order, then DS, ES and the flags.
constexpr int GeneralWords = 6;
constexpr int InputWords = 8;
constexpr int Words = 9;
constexpr int DsWord = 6, EsWord = 7, FlagsWord = 8;
constexpr Reg GeneralRegisters[GeneralWords] = {Reg::AX, Reg::BX, Reg::CX,
                                                Reg::DX, Reg::SI, Reg::DI};

}  // namespace interrupt
}  // namespace ir86
