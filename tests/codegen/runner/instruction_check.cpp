#include "tests/codegen/runner/instruction_check.h"

namespace codegen_tests {
namespace {

bool IsKeptPrefix(uint8_t b) {
    // ES CS SS DS overrides, LOCK, REPNE, REP
    return b == 0x26 || b == 0x2E || b == 0x36 || b == 0x3E || b == 0xF0 || b == 0xF2 || b == 0xF3;
}

size_t SkipPrefixes(const uint8_t* bytes, size_t count) {
    size_t i = 0;
    while (i < count && IsKeptPrefix(bytes[i])) ++i;
    return i;
}

}  // namespace

const char* MissingOn8086(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint8_t b = bytes[i];
        if (IsKeptPrefix(b)) continue;
        switch (b) {
            case 0x66:
                return "operand-size prefix";
            case 0x67:
                return "address-size prefix";
            case 0x64:
            case 0x65:
                return "FS or GS";
            default:
                break;
        }
        break;
    }
    size_t at = SkipPrefixes(bytes, count);
    if (at >= count) return "prefix without an instruction";
    uint8_t op = bytes[at];
    if (op == 0x0F) return "0Fh opcode";
    // MOV to or from a segment register: FS and GS are numbers 4 and 5.
    if ((op == 0x8C || op == 0x8E) && at + 1 < count && ((bytes[at + 1] >> 3) & 7) >= 4)
        return "FS or GS";
    if (op == 0x60 || op == 0x61) return "PUSHA or POPA";
    if (op == 0x62) return "BOUND";
    if (op == 0x63) return "ARPL";
    if (op == 0x68 || op == 0x6A) return "PUSH immediate";
    if (op == 0x69 || op == 0x6B) return "IMUL immediate";
    if (op >= 0x6C && op <= 0x6F) return "INS or OUTS";
    if (op == 0xC0 || op == 0xC1) return "shift or rotate by an immediate count";
    if (op == 0xC8 || op == 0xC9) return "ENTER or LEAVE";
    if (op == 0xF1) return "ICEBP";
    if (op >= 0xD8 && op <= 0xDF) return "coprocessor instruction";
    return nullptr;
}

DifferentOn8086 Classify(const uint8_t* bytes, size_t count) {
    size_t at = SkipPrefixes(bytes, count);
    if (at >= count) return DifferentOn8086::None;
    uint8_t op = bytes[at];
    if (op == 0x54) return DifferentOn8086::PushSp;
    if (op == 0xFF && at + 1 < count && bytes[at + 1] == 0xF4) return DifferentOn8086::PushSp;
    if (op == 0xD2 || op == 0xD3) return DifferentOn8086::ShiftByCl;
    if ((op == 0xF6 || op == 0xF7) && at + 1 < count && ((bytes[at + 1] >> 3) & 7) == 7)
        return op == 0xF6 ? DifferentOn8086::SignedDivide8 : DifferentOn8086::SignedDivide16;
    return DifferentOn8086::None;
}

}  // namespace codegen_tests
