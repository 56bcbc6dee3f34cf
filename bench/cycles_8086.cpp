// Intel's 8086 execution-unit timings, one instruction form at a time.
// "EA" below is the effective-address time, added for a memory operand.
#include "bench/cycles_8086.h"

namespace bench {

namespace {

// A ModRM operand: its clocks as register and as memory, and the bytes of
// displacement it brings.
struct Operand {
    bool memory = false;
    uint32_t ea = 0;
    uint8_t displacement = 0;
};

Operand Decode(uint8_t modrm) {
    Operand operand;
    uint8_t mod = modrm >> 6;
    uint8_t rm = modrm & 7;
    if (mod == 3) return operand;
    operand.memory = true;
    operand.ea = EffectiveAddressCycles(modrm);
    if (mod == 1) operand.displacement = 1;
    if (mod == 2 || (mod == 0 && rm == 6)) operand.displacement = 2;
    return operand;
}

// An instruction with a ModRM byte: `reg` clocks with a register operand,
// `mem` + EA with a memory one.
struct RegOrMem {
    uint32_t reg;
    uint32_t mem;
};

// The group of 80h-83h and of the two-operand ALU opcodes: ADD OR ADC SBB
// AND SUB XOR CMP. CMP only reads its destination, so it is cheaper in memory.
constexpr unsigned CompareOperation = 7;

}  // namespace

uint32_t EffectiveAddressCycles(uint8_t modrm) {
    uint8_t mod = modrm >> 6;
    uint8_t rm = modrm & 7;
    if (mod == 0 && rm == 6) return 6;  // displacement alone
    // BX+SI and BP+DI take 7, BX+DI and BP+SI 8, one register 5.
    static constexpr uint32_t Base[8] = {7, 8, 8, 7, 5, 5, 5, 5};
    return Base[rm] + (mod == 0 ? 0 : 4);  // a displacement adds 4
}

InstructionCost CostOf(const uint8_t* bytes, size_t count) {
    InstructionCost cost;
    size_t at = 0;
    uint32_t prefixCycles = 0;
    bool repeat = false;
    // Prefixes: a segment override or LOCK takes 2 clocks of its own; REP's
    // time is part of the repeated instruction's formula.
    while (at < count) {
        uint8_t b = bytes[at];
        if (b == 0x26 || b == 0x2E || b == 0x36 || b == 0x3E || b == 0xF0) {
            prefixCycles += 2;
        } else if (b == 0xF2 || b == 0xF3) {
            repeat = true;
        } else {
            break;
        }
        ++at;
    }
    if (at >= count) return cost;
    uint8_t op = bytes[at];
    uint8_t modrm = at + 1 < count ? bytes[at + 1] : 0;
    Operand operand = Decode(modrm);
    unsigned reg = (modrm >> 3) & 7;
    size_t length = 0;  // after the prefixes
    uint32_t cycles = 0;

    auto withModrm = [&](RegOrMem t, size_t immediate) {
        length = 2 + operand.displacement + immediate;
        cycles = operand.memory ? t.mem + operand.ea : t.reg;
    };
    auto fixed = [&](uint32_t clocks, size_t bytesAfterOpcode) {
        length = 1 + bytesAfterOpcode;
        cycles = clocks;
    };
    auto branch = [&](uint32_t notTaken, uint32_t taken, size_t bytesAfterOpcode) {
        length = 1 + bytesAfterOpcode;
        cycles = notTaken;
        cost.taken = taken + prefixCycles;
        cost.timing = Timing::Branch;
    };
    // A string instruction: `once` without REP, 9 + `each` per iteration with it.
    auto string = [&](uint32_t once, uint32_t each) {
        length = 1;
        if (repeat) {
            cycles = 9;
            cost.perCount = each;
            cost.timing = Timing::Repeated;
        } else {
            cycles = once;
        }
    };

    if (op < 0x40 && (op & 7) < 6) {
        // ADD OR ADC SBB AND SUB XOR CMP in their six forms.
        unsigned operation = op >> 3;
        switch (op & 7) {
            case 0:
            case 1:  // r/m <- r/m op reg
                withModrm({3, operation == CompareOperation ? 9u : 16u}, 0);
                break;
            case 2:
            case 3:  // reg <- reg op r/m
                withModrm({3, 9}, 0);
                break;
            case 4:
                fixed(4, 1);
                break;
            default:
                fixed(4, 2);
                break;
        }
    } else if (op < 0x40) {
        switch (op) {
            case 0x06:
            case 0x0E:
            case 0x16:
            case 0x1E:
                fixed(10, 0);  // PUSH segment
                break;
            case 0x07:
            case 0x17:
            case 0x1F:
                fixed(8, 0);  // POP segment
                break;
            case 0x27:
            case 0x2F:
            case 0x37:
            case 0x3F:
                fixed(4, 0);  // DAA DAS AAA AAS
                break;
            default:
                return cost;
        }
    } else if (op < 0x50) {
        fixed(2, 0);  // INC, DEC of a word register
    } else if (op < 0x58) {
        fixed(11, 0);  // PUSH register
    } else if (op < 0x60) {
        fixed(8, 0);  // POP register
    } else if (op >= 0x70 && op < 0x80) {
        branch(4, 16, 1);  // Jcc
    } else if (op >= 0x80 && op <= 0x83) {
        bool compare = reg == CompareOperation;
        withModrm({4, compare ? 10u : 17u}, op == 0x81 ? 2 : 1);
    } else if (op >= 0xB0 && op < 0xC0) {
        fixed(4, op < 0xB8 ? 1 : 2);  // MOV register, immediate
    } else if (op > 0x90 && op < 0x98) {
        fixed(3, 0);  // XCHG AX, register
    } else {
        switch (op) {
            case 0x84:
            case 0x85:  // TEST r/m, reg
                withModrm({3, 9}, 0);
                break;
            case 0x86:
            case 0x87:  // XCHG r/m, reg
                withModrm({4, 17}, 0);
                break;
            case 0x88:
            case 0x89:  // MOV r/m, reg
                withModrm({2, 9}, 0);
                cost.registerMove = !operand.memory;
                break;
            case 0x8A:
            case 0x8B:  // MOV reg, r/m
                withModrm({2, 8}, 0);
                cost.registerMove = !operand.memory;
                break;
            case 0x8C:  // MOV r/m, segment
                withModrm({2, 9}, 0);
                break;
            case 0x8E:  // MOV segment, r/m
                withModrm({2, 8}, 0);
                break;
            case 0x8D:  // LEA: the address calculation alone
                withModrm({2, 2}, 0);
                break;
            case 0x8F:  // POP r/m
                withModrm({8, 17}, 0);
                break;
            case 0x90:
                fixed(3, 0);  // NOP (XCHG AX, AX)
                break;
            case 0x98:
                fixed(2, 0);  // CBW
                break;
            case 0x99:
                fixed(5, 0);  // CWD
                break;
            case 0x9A:
                fixed(28, 4);  // CALL far
                break;
            case 0x9B:
                fixed(3, 0);  // WAIT
                break;
            case 0x9C:
                fixed(10, 0);  // PUSHF
                break;
            case 0x9D:
                fixed(8, 0);  // POPF
                break;
            case 0x9E:
            case 0x9F:
                fixed(4, 0);  // SAHF LAHF
                break;
            case 0xA0:
            case 0xA1:
            case 0xA2:
            case 0xA3:
                fixed(10, 2);  // MOV between the accumulator and memory
                break;
            case 0xA4:
            case 0xA5:
                string(18, 17);  // MOVS
                break;
            case 0xA6:
            case 0xA7:
                string(22, 22);  // CMPS
                break;
            case 0xA8:
                fixed(4, 1);  // TEST AL, immediate
                break;
            case 0xA9:
                fixed(4, 2);
                break;
            case 0xAA:
            case 0xAB:
                string(11, 10);  // STOS
                break;
            case 0xAC:
            case 0xAD:
                string(12, 13);  // LODS
                break;
            case 0xAE:
            case 0xAF:
                string(15, 15);  // SCAS
                break;
            case 0xC2:
                fixed(12, 2);  // RET n
                break;
            case 0xC3:
                fixed(8, 0);  // RET
                break;
            case 0xC4:
            case 0xC5:  // LES LDS
                withModrm({16, 16}, 0);
                break;
            case 0xC6:  // MOV r/m, immediate
                withModrm({4, 10}, 1);
                break;
            case 0xC7:
                withModrm({4, 10}, 2);
                break;
            case 0xCA:
                fixed(17, 2);  // RETF n
                break;
            case 0xCB:
                fixed(18, 0);  // RETF
                break;
            case 0xCC:
                fixed(52, 0);  // INT 3
                break;
            case 0xCD:
                fixed(51, 1);  // INT n
                break;
            case 0xCE:
                branch(4, 53, 0);  // INTO: the interrupt taken or not
                break;
            case 0xCF:
                fixed(24, 0);  // IRET
                break;
            case 0xD0:
            case 0xD1:  // shift or rotate by 1
                withModrm({2, 15}, 0);
                break;
            case 0xD2:
            case 0xD3:  // shift or rotate by CL: 4 clocks a bit
                withModrm({8, 20}, 0);
                cost.perCount = 4;
                cost.timing = Timing::ShiftByCl;
                break;
            case 0xD4:
                fixed(83, 1);  // AAM
                break;
            case 0xD5:
                fixed(60, 1);  // AAD
                break;
            case 0xD7:
                fixed(11, 0);  // XLAT
                break;
            case 0xE0:
                branch(5, 19, 1);  // LOOPNE
                break;
            case 0xE1:
                branch(6, 18, 1);  // LOOPE
                break;
            case 0xE2:
                branch(5, 17, 1);  // LOOP
                break;
            case 0xE3:
                branch(6, 18, 1);  // JCXZ
                break;
            case 0xE4:
            case 0xE5:
            case 0xE6:
            case 0xE7:
                fixed(10, 1);  // IN, OUT with a port number
                break;
            case 0xE8:
                fixed(19, 2);  // CALL near
                break;
            case 0xE9:
                fixed(15, 2);  // JMP near
                break;
            case 0xEA:
                fixed(15, 4);  // JMP far
                break;
            case 0xEB:
                fixed(15, 1);  // JMP short
                break;
            case 0xEC:
            case 0xED:
            case 0xEE:
            case 0xEF:
                fixed(8, 0);  // IN, OUT through DX
                break;
            case 0xF4:
            case 0xF5:
            case 0xF8:
            case 0xF9:
            case 0xFA:
            case 0xFB:
            case 0xFC:
            case 0xFD:
                fixed(2, 0);  // HLT CMC CLC STC CLI STI CLD STD
                break;
            case 0xF6:
            case 0xF7: {
                bool word = op == 0xF7;
                switch (reg) {
                    case 0:  // TEST r/m, immediate
                        withModrm({5, 11}, word ? 2 : 1);
                        break;
                    case 2:
                    case 3:  // NOT NEG
                        withModrm({3, 16}, 0);
                        break;
                    // MUL IMUL DIV IDIV: the middle of Intel's range (the
                    // time depends on the operands' values); a memory
                    // operand adds 6 clocks besides its address.
                    case 4:
                        withModrm(word ? RegOrMem{125, 131} : RegOrMem{73, 79}, 0);
                        break;
                    case 5:
                        withModrm(word ? RegOrMem{141, 147} : RegOrMem{89, 95}, 0);
                        break;
                    case 6:
                        withModrm(word ? RegOrMem{153, 159} : RegOrMem{85, 91}, 0);
                        break;
                    case 7:
                        withModrm(word ? RegOrMem{174, 180} : RegOrMem{106, 112}, 0);
                        break;
                    default:
                        return cost;
                }
                break;
            }
            case 0xFE:  // INC DEC of a byte
                if (reg > 1) return cost;
                withModrm({3, 15}, 0);
                break;
            case 0xFF:
                switch (reg) {
                    case 0:
                    case 1:  // INC DEC
                        withModrm({3, 15}, 0);
                        break;
                    case 2:  // CALL near, indirect
                        withModrm({16, 21}, 0);
                        break;
                    case 3:  // CALL far, indirect (memory only)
                        withModrm({37, 37}, 0);
                        break;
                    case 4:  // JMP near, indirect
                        withModrm({11, 18}, 0);
                        break;
                    case 5:  // JMP far, indirect (memory only)
                        withModrm({24, 24}, 0);
                        break;
                    case 6:  // PUSH r/m
                        withModrm({11, 16}, 0);
                        break;
                    default:
                        return cost;
                }
                break;
            default:
                return cost;
        }
    }
    cost.known = true;
    cost.length = uint8_t(at + length);
    cost.cycles = cycles + prefixCycles;
    return cost;
}

}  // namespace bench
