// The machine representation between instruction selection and printing:
// 8086 instructions over virtual registers (16 bits each), with the few
// pseudo-instructions that expand only when printed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ir86 {

// Numbered as the 8086 encodes them; SP and BP are never allocated.
enum class Reg : uint8_t { AX, CX, DX, BX, SP, BP, SI, DI, None };

// Register classes as bit masks over Reg.
using RegMask = uint8_t;
constexpr RegMask Bit(Reg r) { return RegMask(1u << unsigned(r)); }
constexpr RegMask AnyWord =
    Bit(Reg::AX) | Bit(Reg::CX) | Bit(Reg::DX) | Bit(Reg::BX) | Bit(Reg::SI) | Bit(Reg::DI);
constexpr RegMask ByteRegs = Bit(Reg::AX) | Bit(Reg::CX) | Bit(Reg::DX) | Bit(Reg::BX);
constexpr RegMask BaseRegs = Bit(Reg::BX) | Bit(Reg::SI) | Bit(Reg::DI);
constexpr RegMask IndexRegs = Bit(Reg::SI) | Bit(Reg::DI);
constexpr RegMask CallClobbered = Bit(Reg::AX) | Bit(Reg::CX) | Bit(Reg::DX) | Bit(Reg::BX);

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

enum class Op : uint8_t {
    // ops[0] written (and read unless Mov/Lea/Set), ops[1] read
    Mov,
    Add,
    Adc,
    Sub,
    Sbb,
    And,
    Or,
    Xor,
    Cmp,
    Test,
    Neg,
    Not,
    Inc,
    Dec,
    Shl,
    Shr,
    Sar,
    Rol,
    Ror,
    Rcl,
    Rcr,  // ops[1]: immediate 1 or CX (count in CL)
    Mul,
    IMul,
    Div,
    IDiv,  // ops[0]: the other factor or the divisor
    Cbw,
    Cwd,
    Lea,
    Push,
    Call,       // ops[0]: symbol or register; clobbers AX BX CX DX
    AdjustSp,   // add sp, imm (imm may be negative)
    CopySp,     // ops[0] = sp
    RepMovsw,   // copies CX words from [SI] to [DI]
    RepMovsb,   // copies CX bytes from [SI] to [DI]
    RepStosw,   // stores AX into CX words at [DI]
    RepStosb,   // stores AL into CX bytes at [DI]
    MemMove,    // copies CX bytes from [SI] to [DI], backwards when DI > SI
    ClearHigh,  // ops[0]'s high byte = 0 (AX..DX only; the flags stay)
    Interrupt,  // INT ops[0].imm with ES, DS from ops[1], ops[2]; the flags, ES, DS to ops[3..5]
                // (each None when unused); then DS = ES = SS and the direction flag clear
    // pseudo-instructions
    SetCc,      // ops[0] = cond ? 1 : 0 (flags already set)
    CMovCc,     // pairs ops[2k] = ops[2k+1] when cond holds
    ShiftLoop,  // ops: the words of a value, lowest first; CX bits; cond unused; shiftOp says which
    LifetimeStart,
    LifetimeEnd,  // ops[0].imm: the frame object
    Jmp,
    Jcc,
    Ret,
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

}  // namespace ir86
