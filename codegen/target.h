// The 8086's registers as ir86 allocates them, and the calling conventions
// every function it writes keeps: stated once here, read by instruction
// selection, allocation, frame lowering and printing.
#pragma once
#include <cstddef>
#include <cstdint>

namespace ir86 {

// Numbered as the 8086 encodes them; SP and BP are never allocated.
enum class Reg : uint8_t { AX, CX, DX, BX, SP, BP, SI, DI, None };
constexpr int RegCount = int(Reg::None);

// Register classes as bit masks over Reg.
using RegMask = uint8_t;
constexpr RegMask Bit(Reg r) { return RegMask(1u << unsigned(r)); }
constexpr RegMask AnyWord =
    Bit(Reg::AX) | Bit(Reg::CX) | Bit(Reg::DX) | Bit(Reg::BX) | Bit(Reg::SI) | Bit(Reg::DI);
constexpr RegMask ByteRegs = Bit(Reg::AX) | Bit(Reg::CX) | Bit(Reg::DX) | Bit(Reg::BX);
constexpr RegMask BaseRegs = Bit(Reg::BX) | Bit(Reg::SI) | Bit(Reg::DI);
constexpr RegMask IndexRegs = Bit(Reg::SI) | Bit(Reg::DI);

// Both conventions, internal and external: a callee may change AX BX CX DX
// and the status flags, and gives back SI DI BP SP DS ES SS and the
// direction flag (clear) as it found them. Of the allocatable registers,
// SI and DI are the ones a function saves before it writes them, in this
// order on entry (the reverse on exit).
constexpr RegMask CallClobbered = Bit(Reg::AX) | Bit(Reg::CX) | Bit(Reg::DX) | Bit(Reg::BX);
constexpr Reg CalleeSaved[] = {Reg::SI, Reg::DI};
constexpr RegMask CalleeSavedMask = Bit(Reg::SI) | Bit(Reg::DI);
constexpr RegMask PreservedByCall = CalleeSavedMask | Bit(Reg::BP) | Bit(Reg::SP);
static_assert((CallClobbered & PreservedByCall) == 0, "a register is either kept or free");
static_assert((CallClobbered | PreservedByCall) == 0xff, "every register has its rule");

// The internal convention's argument words, in order (an i32 takes two,
// low word first); what does not fit goes on the stack.
constexpr Reg ArgumentRegs[] = {Reg::AX, Reg::DX, Reg::BX, Reg::CX};
constexpr size_t ArgumentRegCount = sizeof(ArgumentRegs) / sizeof(ArgumentRegs[0]);

// Results, lowest word first: AL or AX for one word, DX:AX for two,
// DX:CX:BX:AX for four.
constexpr Reg ResultRegs1[] = {Reg::AX};
constexpr Reg ResultRegs2[] = {Reg::AX, Reg::DX};
constexpr Reg ResultRegs4[] = {Reg::AX, Reg::BX, Reg::CX, Reg::DX};
// The registers of a result of `words` words (1, 2 or 4).
constexpr const Reg* ResultRegs(size_t words) {
    return words == 1 ? ResultRegs1 : words == 2 ? ResultRegs2 : ResultRegs4;
}

}  // namespace ir86
