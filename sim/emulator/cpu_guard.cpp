#include "sim/emulator/cpu_guard.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace sim::emulator {
namespace {

enum : uint8_t {
    Prefix = 1,         // looked through: segment override, REP, LOCK
    Not8086 = 2,        // 186 and later
    Not286 = 4,         // 386 and later
    PushesFlags = 8,    // PUSHF
    PushesSp = 16,      // PUSH SP
    Extended = 32,      // 0Fh: the second byte decides
    GroupFive = 64,     // FFh: PUSH SP when the ModRM byte is F4h
    SegmentMove = 128,  // 8Ch, 8Eh: FS and GS by the ModRM byte
};

constexpr std::array<uint8_t, 256> Opcodes = [] {
    std::array<uint8_t, 256> table{};
    for (uint8_t op : {0x26, 0x2E, 0x36, 0x3E, 0xF0, 0xF2, 0xF3}) table[op] = Prefix;
    // FS, GS, operand and address size.
    for (int op = 0x64; op <= 0x67; ++op) table[op] = Not8086 | Not286;
    // PUSHA, POPA, BOUND, PUSH imm, IMUL imm, INS, OUTS, shifts by an
    // immediate count, ENTER, LEAVE.
    for (uint8_t op :
         {0x60, 0x61, 0x62, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0xC0, 0xC1, 0xC8, 0xC9})
        table[op] = Not8086;
    table[0x0F] = Extended;
    table[0x9C] = PushesFlags;
    table[0x54] = PushesSp;
    table[0xFF] = GroupFive;
    table[0x8C] = table[0x8E] = SegmentMove;
    return table;
}();

// The 286's own 0Fh opcodes: the protected-mode groups, LAR, LSL, LOADALL
// and CLTS. Every other one came with the 386 or later.
bool On286(uint8_t second) { return second <= 0x03 || second == 0x05 || second == 0x06; }

const char* ProcessorName(uint16_t processor) { return processor == 86 ? "8086" : "286"; }

void CorrectPush(uc_engine* uc, CpuGuard& guard) {
    uint64_t ss = 0, sp = 0;
    uc_reg_read(uc, UC_X86_REG_SS, &ss);
    uc_reg_read(uc, UC_X86_REG_SP, &sp);
    ConventionalMemory& memory = *guard.memory;
    if (guard.pending & PushesFlags) {
        // FLAGS bits 12-15 read as set on the 8086/186 and as clear on the
        // 286 in real mode.
        const uint16_t flags = memory.Word(uint16_t(ss), uint16_t(sp));
        memory.SetWord(uint16_t(ss), uint16_t(sp),
                       guard.processor == 86 ? flags | 0xF000 : flags & 0x0FFF);
    } else {
        // The 8086 pushes SP as it is after the decrement; the 286 and later
        // the value from before.
        memory.SetWord(uint16_t(ss), uint16_t(sp), uint16_t(sp));
    }
    guard.pending = 0;
}

void OnInstruction(uc_engine* uc, uint64_t address, uint32_t size, void* user) {
    CpuGuard& guard = *static_cast<CpuGuard*>(user);
    if (guard.pending) CorrectPush(uc, guard);
    const std::vector<uint8_t>& memory = guard.memory->bytes;
    // Most instructions start with an opcode that needs no second look.
    if (address >= memory.size() || Opcodes[memory[address]] == 0) return;
    const size_t length = std::min<size_t>({size_t{size}, 15, memory.size() - address});
    const uint8_t* bytes = &memory[address];
    if (ProcessorLacks(guard.processor, bytes, length)) {
        uint64_t cs = 0;
        uc_reg_read(uc, UC_X86_REG_CS, &cs);
        char message[80];
        std::snprintf(message, sizeof message, "instruction the %s lacks at %04X:%04X",
                      ProcessorName(guard.processor), unsigned(cs),
                      unsigned((address - cs * 16) & 0xFFFF));
        guard.stop(guard.context, message);
        return;
    }
    size_t i = 0;
    while (i < length && (Opcodes[bytes[i]] & Prefix)) ++i;
    if (i == length) return;
    const uint8_t kind = Opcodes[bytes[i]];
    if (kind & PushesFlags)
        guard.pending = PushesFlags;
    else if (guard.processor == 86 &&
             ((kind & PushesSp) || ((kind & GroupFive) && i + 1 < length && bytes[i + 1] == 0xF4)))
        guard.pending = PushesSp;
}

}  // namespace

bool ProcessorLacks(uint16_t processor, const uint8_t* bytes, size_t size) {
    if (processor >= 386) return false;
    size_t i = 0;
    while (i < size && (Opcodes[bytes[i]] & Prefix)) ++i;
    if (i == size) return false;
    const uint8_t kind = Opcodes[bytes[i]];
    if (kind & Extended) return processor == 86 || i + 1 == size || !On286(bytes[i + 1]);
    if (kind & SegmentMove) return i + 1 < size && (bytes[i + 1] >> 3 & 7) >= 4;
    return kind & (processor == 86 ? Not8086 : Not286);
}

uc_err AddCpuGuard(uc_engine* uc, CpuGuard& guard, uc_hook& hook) {
    if (guard.processor >= 386) return UC_ERR_OK;
    return uc_hook_add(uc, &hook, UC_HOOK_CODE, (void*)OnInstruction, &guard, 1, 0);
}

}  // namespace sim::emulator
