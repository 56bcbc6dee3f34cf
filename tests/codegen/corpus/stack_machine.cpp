// A bytecode interpreter: a stack machine with 16-bit words, local slots,
// jumps, calls and returns, running three small programs written in its
// code (an iterative Fibonacci, Euclid's gcd over a grid of pairs, and a
// recursive factorial modulo a prime); the checksum covers their results
// and the steps taken.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

enum Op : uint8_t {
    Push,   // imm16
    Load,   // slot
    Store,  // slot
    Add,
    Sub,
    Mul,
    Mod,
    Dup,
    Swap,
    Drop,
    JumpIfZero,  // target16
    Jump,        // target16
    Less,
    Call,  // target16: a frame of 4 slots, the argument in slot 0
    Return,
    Halt,
};

struct Machine {
    uint16_t stack[64];
    uint8_t depth;
    uint16_t slots[16][4];  // one set of slots per call level
    uint16_t returns[16];
    uint8_t level;
    uint32_t steps;
    bool fault;
};

uint16_t Immediate(const uint8_t* code, uint16_t pc) {
    return uint16_t(code[pc] | code[pc + 1] << 8);
}

uint16_t Run(Machine& m, const uint8_t* code, uint16_t argument) {
    m.depth = 0;
    m.level = 0;
    m.fault = false;
    m.slots[0][0] = argument;
    uint16_t pc = 0;
    for (;;) {
        ++m.steps;
        if (m.depth > 60) return m.fault = true, 0;
        uint8_t op = code[pc++];
        uint16_t a, b;
        switch (op) {
            case Push:
                m.stack[m.depth++] = Immediate(code, pc);
                pc = uint16_t(pc + 2);
                break;
            case Load:
                m.stack[m.depth++] = m.slots[m.level][code[pc++]];
                break;
            case Store:
                m.slots[m.level][code[pc++]] = m.stack[--m.depth];
                break;
            case Add:
            case Sub:
            case Mul:
            case Mod:
            case Less:
                b = m.stack[--m.depth];
                a = m.stack[--m.depth];
                if (op == Add)
                    a = uint16_t(a + b);
                else if (op == Sub)
                    a = uint16_t(a - b);
                else if (op == Mul)
                    a = uint16_t(uint32_t(a) * b);
                else if (op == Less)
                    a = a < b;
                else if (b == 0)
                    return m.fault = true, 0;
                else
                    a = uint16_t(a % b);
                m.stack[m.depth++] = a;
                break;
            case Dup:
                m.stack[m.depth] = m.stack[m.depth - 1];
                ++m.depth;
                break;
            case Swap:
                a = m.stack[m.depth - 1];
                m.stack[m.depth - 1] = m.stack[m.depth - 2];
                m.stack[m.depth - 2] = a;
                break;
            case Drop:
                --m.depth;
                break;
            case JumpIfZero:
                pc = m.stack[--m.depth] == 0 ? Immediate(code, pc) : uint16_t(pc + 2);
                break;
            case Jump:
                pc = Immediate(code, pc);
                break;
            case Call:
                if (m.level == 15) return m.fault = true, 0;
                m.returns[m.level++] = uint16_t(pc + 2);
                m.slots[m.level][0] = m.stack[--m.depth];
                pc = Immediate(code, pc);
                break;
            case Return:
                if (m.level == 0) return m.stack[m.depth - 1];
                pc = m.returns[--m.level];
                break;
            case Halt:
                return m.depth ? m.stack[m.depth - 1] : 0;
            default:
                return m.fault = true, 0;
        }
    }
}

#define W(v) uint8_t((v)&0xFF), uint8_t((v) >> 8)

// Slot 0: n. Leaves fib(n) mod 65536. (The numbers are byte offsets.)
const uint8_t fibonacci[] = {
    Push, W(0), Store,      1,                                     // 0: a = 0
    Push, W(1), Store,      2,                                     // 5: b = 1
    Load, 0,    JumpIfZero, W(36),                                 // 10: while n
    Load, 1,    Load,       2,     Dup, Store, 1, Add,  Store, 2,  // 15: a, b = b, a + b
    Load, 0,    Push,       W(1),  Sub, Store, 0, Jump, W(10),     // 25: --n
    Load, 1,    Halt,                                              // 36
};

// Slots 0 (a) and 1 (b) in; gcd by remainders.
const uint8_t gcd[] = {
    Load, 1,    JumpIfZero, W(19),            // 0: while b
    Load, 0,    Load,       1,     Mod,       // 5: a % b
    Load, 1,    Store,      0,     Store, 1,  // 10: a, b = b, a % b
    Jump, W(0),                               // 16
    Load, 0,    Halt,                         // 19
};

// fact(n) = n < 2 ? 1 : n * fact(n - 1), the product in a 16-bit word
// reduced modulo 65521, by Call.
const uint8_t factorial[] = {
    Load, 0,    Push,     W(2), Less,   JumpIfZero, W(13),        // 0
    Push, W(1), Return,                                           // 9
    Load, 0,    Dup,      Push, W(1),   Sub,        Call,  W(0),  // 13
    Mul,  Push, W(65521), Mod,  Return,                           // 23
};

}  // namespace

int main() {
    static Machine m;
    uint32_t sum = 0, faults = 0;
    for (uint16_t n = 0; n < 40; n = uint16_t(n + 3)) {
        sum = sum * 17 + Run(m, fibonacci, n);
        faults += m.fault;
    }
    for (uint16_t a = 1; a < 200; a = uint16_t(a + 23)) {
        for (uint16_t b = 0; b < 300; b = uint16_t(b + 37)) {
            m.slots[0][1] = b;
            sum = sum * 5 + Run(m, gcd, a);
            faults += m.fault;
        }
    }
    for (uint16_t n = 1; n < 15; ++n) {
        sum = sum * 11 + Run(m, factorial, n);
        faults += m.fault;
    }
    // fib(24) = 46368; deeper than the machine's sixteen call levels faults.
    uint32_t known = Run(m, fibonacci, 24) ^ 46368u;
    Run(m, factorial, 20);
    known |= m.fault ? 0 : 2;
    corpus::PrintChecksum("stack_machine", sum ^ m.steps ^ faults << 24 ^ known << 28);
    return 0;
}
