// The machine representation between instruction selection and printing:
// 8086 instructions over virtual registers (16 bits each), with the few
// pseudo-instructions that expand only when printed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "codegen/instructions.h"
#include "codegen/target.h"

namespace ir86 {

// A register operand: virtual (v >= 0) or physical.
struct RegRef {
    int v = -1;
    Reg p = Reg::None;
    bool IsVirtual() const { return v >= 0; }
    bool IsSet() const { return v >= 0 || p != Reg::None; }
    static RegRef Virt(int v) { return {v, Reg::None}; }
    static RegRef Phys(Reg p) { return {-1, p}; }
};

// base + index + disp (+ symbol); a frame object implies BP as the base.
struct Memory {
    RegRef base, index;
    int32_t disp = 0;
    std::string symbol;
    int frame = -1;  // frame object (stack slot or incoming argument), or -1
};

enum class Cond : uint8_t { E, NE, L, LE, G, GE, B, BE, A, AE, S, NS };
Cond Invert(Cond c);
Cond Swap(Cond c);  // the condition with the operands exchanged
const char* CondName(Cond c);

struct Operand {
    enum Kind : uint8_t { None, Register, Immediate, Symbol, Mem, Block } kind = None;
    RegRef reg;
    int32_t imm = 0;     // immediate, or the offset added to a symbol
    std::string symbol;  // Symbol: the address of a label as an immediate
    Memory mem;
    int block = -1;

    static Operand R(RegRef r) {
        Operand o;
        o.kind = Register;
        o.reg = r;
        return o;
    }
    static Operand V(int v) { return R(RegRef::Virt(v)); }
    static Operand P(Reg p) { return R(RegRef::Phys(p)); }
    static Operand I(int32_t value) {
        Operand o;
        o.kind = Immediate;
        o.imm = value;
        return o;
    }
    static Operand S(std::string s, int32_t off) {
        Operand o;
        o.kind = Symbol;
        o.symbol = std::move(s);
        o.imm = off;
        return o;
    }
    static Operand M(Memory m) {
        Operand o;
        o.kind = Mem;
        o.mem = std::move(m);
        return o;
    }
    static Operand B(int b) {
        Operand o;
        o.kind = Block;
        o.block = b;
        return o;
    }
    bool IsReg() const { return kind == Register; }
    bool IsConst() const { return kind == Immediate || kind == Symbol; }
};

struct Instr {
    Op op;
    bool byte = false;  // operates on the low bytes
    Cond cond = Cond::E;
    Op shiftOp = Op::Shl;        // ShiftLoop: Shl, Shr or Sar
    bool countNonZero = false;   // ShiftLoop: CX is known not to be 0
    bool isVolatile = false;     // a volatile access: never removed
    bool divisorNotOne = false;  // IDiv: the divisor is a constant other than 1
    std::vector<Operand> ops;
    std::vector<Reg> implicitUses, implicitDefs;
};

inline Instr MakeMov(Operand d, Operand s) {
    Instr in;
    in.op = Op::Mov;
    in.ops = {std::move(d), std::move(s)};
    return in;
}

struct Block {
    std::string label;
    std::vector<Instr> instrs;
};

struct FrameObject {
    int size = 0;
    int offset = 0;         // from BP, assigned by frame lowering
    bool incoming = false;  // an argument the caller pushed: offset fixed
    bool spill = false;
    bool addressed = false;  // its address is taken (a byval argument)
};

struct VRegInfo {
    RegMask allowed = AnyWord;
};

struct Function {
    std::string name;   // as in the IR, for messages
    std::string label;  // as printed
    std::vector<Block> blocks;
    std::vector<VRegInfo> vregs;
    std::vector<FrameObject> frame;
    int NewVReg(RegMask allowed = AnyWord) {
        vregs.push_back({allowed});
        return int(vregs.size()) - 1;
    }
    // after allocation
    std::vector<Reg> assignment;  // per vreg
    RegMask usedCalleeSaved = 0;
    int frameSize = 0;
    bool needsFrame = true;
};

// Which registers an instruction reads and writes (explicit and implicit).
struct RegEffects {
    std::vector<RegRef> uses, defs;
};
RegEffects EffectsOf(const Instr& in);

// Questions about one instruction, answered from its row of the table and
// its operands (instructions.cpp).
bool ReadsOperand(const Instr& in, size_t i);
bool WritesOperand(const Instr& in, size_t i);
bool WritesMemory(const Instr& in);  // a written operand is in memory
int MemoryOperands(const Instr& in);
// Whether ops[i] may be a memory operand in place of the register it is.
bool MemoryAllowed(const Instr& in, size_t i);
FlagMask FlagsRead(const Instr& in);
FlagMask FlagsChanged(const Instr& in);  // may differ after it
FlagMask FlagsKilled(const Instr& in);   // no earlier value survives it
// ZF and SF describe ops[0] after the instruction.
bool SetsZeroSignFromResult(const Instr& in);

}  // namespace ir86
