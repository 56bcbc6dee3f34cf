// What each machine op does on the 8086: the row of instructions.def, and
// the questions the passes ask of an instruction, answered from that row
// and the instruction's operands. A pass asks here rather than keep a list
// of ops of its own.
#pragma once
#include <cstddef>
#include <cstdint>

#include "codegen/target.h"

namespace ir86 {

enum class Op : uint8_t {
#define IR86_OP(name, ...) name,
#include "codegen/instructions.def"
#undef IR86_OP
};

// Which explicit operands an instruction reads and writes.
enum class Form : uint8_t {
    NoOperands,     // none in registers (an immediate, a block, or nothing)
    WriteRead,      // ops[0] written, the rest read
    UpdateRead,     // ops[0] read and written, the rest read
    ReadAll,        // every operand read, none written
    UpdatePairs,    // ops[2k] read and written, ops[2k+1] read
    UpdateAll,      // every operand read and written
    ReadThenWrite,  // ops[0..2] read, the rest written
};

// Which register operand may be a memory operand instead (one per
// instruction, one per pair, or with MemAll any of them).
enum class MemoryRule : uint8_t { MemNone, MemFirst, MemEither, MemOfPair, MemAll };

// How the printer bounds an instruction's length from its operands.
enum class Encoding : uint8_t {
    EncMov,       // mov: B0+r/B8+r for an immediate into a register
    EncAlu,       // add..cmp: the accumulator's short form, a sign-extended imm8
    EncTest,      // test: the accumulator's short form, no imm8 form
    EncModrm,     // opcode and ModRM (and the displacement)
    EncShortReg,  // one byte for a word register (inc, dec, push), else ModRM
    EncCall,      // call rel16 for a symbol, else ModRM
    EncFixed,     // always min bytes
    EncExpanded,  // the printer sums what it expands to
};

// The arithmetic flags and the direction flag, as bits.
using FlagMask = uint8_t;
constexpr FlagMask FlagC = 1, FlagP = 2, FlagA = 4, FlagZ = 8, FlagS = 16, FlagO = 32, FlagD = 64;
constexpr FlagMask StatusFlags = FlagC | FlagP | FlagA | FlagZ | FlagS | FlagO;

using Traits = uint16_t;
constexpr Traits Removable = 1;         // no effect beyond its registers and flags
constexpr Traits Commutative = 2;       // ops[0] and ops[1] may trade places
constexpr Traits CountInCl = 4;         // a register count is CL; a count of 0 changes no flag
constexpr Traits ZeroSignOfResult = 8;  // ZF and SF describe ops[0] after it
constexpr Traits ReadsCondition = 16;   // reads the flags its `cond` tests
constexpr Traits Pseudo = 32;           // expands to several instructions when printed
constexpr Traits Branch = 64;           // its Block operands are where it may jump to
constexpr Traits Traps = 128;           // may raise an interrupt (divide error)
constexpr Traits AddressOnly = 256;     // its memory operand is an address, not accessed
constexpr Traits MovesStack = 512;      // pushes onto or adjusts the stack

struct OpFacts {
    const char* name;
    const char* mnemonic;
    Form form;
    MemoryRule memory;
    FlagMask written, undefined, read;
    RegMask uses, defs;
    Traits traits;
    Encoding encoding;
    int minBytes, maxBytes;  // maxBytes 0: grows with the operands
    bool Has(Traits t) const { return (traits & t) != 0; }
};

const OpFacts& FactsOf(Op op);
constexpr size_t OpCount = 0
#define IR86_OP(name, ...) +1
#include "codegen/instructions.def"
#undef IR86_OP
    ;

// The flags a condition code looks at.
enum class Cond : uint8_t;
FlagMask FlagsOf(Cond c);

// The length bound of one encoded instruction, from the shapes of its
// register-or-memory operand and of its other operand.
struct Shape {
    enum Kind : uint8_t { Absent, Register, Accumulator, Immediate, SmallImmediate, Memory };
    Kind kind = Absent;
    int dispBytes = 0;  // Memory: the displacement's bytes (0, 1 or 2)
};
int SizeBound(Encoding e, bool byte, Shape target, Shape source);

}  // namespace ir86
