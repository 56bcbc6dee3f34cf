// The processors of the 8086 family as the emulated CPU, a 386, must be told
// apart from it: what each older one lacks, and where it runs an instruction
// that it has differently. run86 (the code generator's test runner), pcsim's
// --cpu and the static check of the shipped executables all read this one
// description, so that they cannot disagree about an instruction.
//
// Nothing here depends on the emulator: an instruction is its bytes, as the
// 386 decodes them in 16-bit mode, prefixes included.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string_view>

namespace sim::emulator {

// The number is what --cpu and the messages call it (86 for the 8086/8088).
enum class Processor : uint16_t { I8086 = 86, I80186 = 186, I80286 = 286, I80386 = 386 };

// What a word (or doubleword) access that runs past offset FFFFh does, and
// an instruction that runs past it: the 8086 and 186 wrap to offset 0 of the
// same segment; the 286 and 386 raise interrupt 13 before the instruction
// (its return address is the instruction itself).
enum class SegmentEnd : uint8_t { Wraps, Interrupt13 };

// FLAGS bits 12-15 as PUSHF stores them in real mode.
enum class HighFlags : uint8_t { Set, Clear, AsLoaded };

struct ProcessorFacts {
    Processor processor;
    const char* name;  // as messages name it: "8086", "186", "286", "386"
    // A shift or rotate count is taken mod 32 (the 8086 shifts by all of CL).
    bool masksShiftCount;
    // IDIV raises the divide error for a quotient of -128 (byte) or -32768
    // (word), which the 186 and later deliver.
    bool trapsOnLowestQuotient;
    // The divide error's return address is past the instruction (the
    // 8086's), not the instruction itself (the 186 and later).
    bool divideErrorPastInstruction;
    SegmentEnd wordAtSegmentEnd;
    SegmentEnd ipPastSegmentEnd;
    // PUSH SP stores SP as it is after the decrement (from the 286 on: before).
    bool pushSpDecremented;
    HighFlags pushedHighFlags;
};

const ProcessorFacts& FactsOf(Processor processor);
// "8086" and "8088" (the same to a program), "186", "286", "386".
bool ParseProcessor(std::string_view name, Processor& processor);

// Null when `processor` has the instruction in `bytes` (`size` bytes as the
// 386 decodes it), else what it lacks ("PUSH immediate"). Segment overrides,
// REP and LOCK before the opcode are looked through; a lone prefix is no
// instruction to judge. With `coprocessor` false, the ESC opcodes count as
// lacking too (a machine without a coprocessor).
const char* Lacks(Processor processor, const uint8_t* bytes, size_t size, bool coprocessor = true);

// An instruction the processor has, but which it runs otherwise than the
// 386 does: its result has to be corrected, or the run refused.
enum class Difference : uint8_t {
    None,
    ShiftByCl,       // the count in CL is not taken mod 32
    SignedDivide8,   // IDIV r/m8: a quotient of -128 traps
    SignedDivide16,  // IDIV r/m16: a quotient of -32768 traps
    PushSp,          // PUSH SP stores the decremented SP
    PushFlags,       // PUSHF stores bits 12-15 otherwise
};
Difference DiffersOn(Processor processor, const uint8_t* bytes, size_t size);

// The count that makes the 386 give the 8086's result of a shift or rotate
// by `cl` (D2h/D3h with its ModRM byte): the same count up to 31.
uint8_t UnmaskedCountFor386(uint8_t opcode, uint8_t modrm, uint8_t cl);

// The length of a DIV, IDIV or AAM (prefixes included), the instructions
// that raise the divide error; 0 for any other instruction.
size_t DivideLength(const uint8_t* bytes, size_t size);

// The memory operands of an instruction that may run past offset FFFFh:
// a ModRM operand, a direct address (A0h-A3h) or the string instructions'
// SI and DI, each with its segment register and width in bytes. Byte
// operands and LEA (no access) are left out. Stack accesses are not listed.
enum class SegmentRegister : uint8_t { Es, Cs, Ss, Ds };
enum class AddressBase : uint8_t {
    BxSi,
    BxDi,
    BpSi,
    BpDi,
    Si,
    Di,
    Bp,
    Bx,
    Direct,  // the displacement alone
};
struct MemoryOperand {
    SegmentRegister segment;
    AddressBase base;
    uint16_t displacement;
    uint8_t width;
};
struct MemoryOperands {
    uint8_t count = 0;
    MemoryOperand operand[2];
};
MemoryOperands WideMemoryOperands(const uint8_t* bytes, size_t size);

}  // namespace sim::emulator
