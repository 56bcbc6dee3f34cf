#include "sim/emulator/cpu_guard.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "sim/emulator/unicorn_words.h"

namespace sim::emulator {
namespace {

// What the hook must look at for an opcode, by the processor: most need no
// second look, which keeps the hook cheap.
enum : uint8_t {
    Prefix = 1,   // segment override, REP, LOCK: the opcode follows
    Judge = 2,    // lacked, or run otherwise, by some form of its ModRM byte
    Wide = 4,     // a memory operand wider than a byte
    Far = 8,      // loads CS
    Memory = 16,  // Wide by its ModRM byte alone: none when it names a register
};

// Pending corrections of the instruction before.
enum : uint8_t {
    FixFlags = 1,
    FixSp = 2,
    RestoreCl = 4,
    CheckDivide8 = 8,
    CheckDivide16 = 16,
    Unwrap = 32,
    ReloadCs = 64,
};

using KindTable = std::array<uint8_t, 256>;

KindTable MakeKinds(Processor processor) {
    KindTable table{};
    // What an opcode does depends on its ModRM byte's reg field and on
    // whether it names a register or memory: one of each is enough.
    // ([BX+SI], AX, and SP: FFh /6 with SP is PUSH SP.)
    constexpr uint8_t Operands[] = {0x00, 0xC0, 0xC4};
    for (int op = 0; op < 256; ++op) {
        for (int form = 0; form < 24; ++form) {
            const uint8_t modrm = uint8_t((form & 7) << 3 | Operands[form >> 3]);
            const uint8_t bytes[6] = {uint8_t(op), modrm, 0, 0, 0, 0};
            if (Lacks(processor, bytes, sizeof bytes) ||
                DiffersOn(processor, bytes, sizeof bytes) != Difference::None)
                table[op] |= Judge;
            if (WideMemoryOperands(bytes, sizeof bytes).count) table[op] |= Wide;
        }
        const uint8_t withRegister[6] = {uint8_t(op), 0xC0, 0, 0, 0, 0};
        if ((table[op] & Wide) && WideMemoryOperands(withRegister, 6).count == 0)
            table[op] |= Memory;
    }
    for (uint8_t op : {0x26, 0x2E, 0x36, 0x3E, 0xF0, 0xF2, 0xF3}) table[op] = Prefix;
    // CALL and JMP far, RETF, IRET, the indirect far ones (FFh /3 /5) and
    // the 8086's MOV CS.
    for (uint8_t op : {0x9A, 0xEA, 0xCA, 0xCB, 0xCF, 0xFF, 0x8E}) table[op] |= Far;
    return table;
}

const KindTable& KindsOf(Processor processor) {
    switch (processor) {
        case Processor::I8086: {
            static const KindTable Table = MakeKinds(Processor::I8086);
            return Table;
        }
        case Processor::I80186: {
            static const KindTable Table = MakeKinds(Processor::I80186);
            return Table;
        }
        default: {
            static const KindTable Table = MakeKinds(Processor::I80286);
            return Table;
        }
    }
}

// Leaves the emulation for the run to raise `vector` at the instruction at
// CS:IP, pushing `returnIp`.
void RequestInterrupt(uc_engine* uc, CpuGuard& g, uint8_t vector, const char* name, uint16_t cs,
                      uint16_t ip, uint16_t returnIp) {
    g.request = {GuardRequest::Interrupt, vector, cs, ip, returnIp, name};
    uc_emu_stop(uc);
}

void CorrectPush(uc_engine* uc, CpuGuard& g) {
    const uint16_t ss = Read16(uc, UC_X86_REG_SS), sp = Read16(uc, UC_X86_REG_SP);
    ConventionalMemory& memory = *g.memory;
    if (g.pending & FixFlags)
        memory.SetWord(ss, sp, PushedFlags(g.processor, memory.Word(ss, sp)));
    else
        memory.SetWord(ss, sp, sp);  // SP as it is after the decrement
}

// What the instruction before left to correct. False when it turned out to
// raise an interrupt on the guard's processor: the emulation is left.
bool Settle(uc_engine* uc, CpuGuard& g, bool atNextInstruction) {
    const uint8_t pending = g.pending;
    g.pending = 0;
    if (pending & (FixFlags | FixSp)) {
        g.pending = pending;
        CorrectPush(uc, g);
        g.pending = 0;
    }
    if (pending & RestoreCl)
        Write16(uc, UC_X86_REG_CX, uint16_t((Read16(uc, UC_X86_REG_CX) & 0xFF00) | g.saved[1]));
    if (pending & Unwrap) {
        std::vector<uint8_t>& bytes = g.memory->bytes;
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < g.wrappedCount[k]; ++j) {
                // What the 386 wrote past the segment's end belongs at its start.
                uint8_t& past = bytes[g.wrapped[k] + 0x10000 + j];
                bytes[g.wrapped[k] + j] = past;
                past = g.wrappedBytes[k][j];
            }
        g.wrappedCount[0] = g.wrappedCount[1] = 0;
    }
    if (pending & ReloadCs) g.codeBase = UINT32_MAX;
    if ((pending & (CheckDivide8 | CheckDivide16)) && atNextInstruction) {
        const uint16_t ax = Read16(uc, UC_X86_REG_AX);
        if ((pending & CheckDivide8) ? (ax & 0xFF) == 0x80 : ax == 0x8000) {
            // The 8086 leaves AX and DX as they were and raises the divide error.
            Write16(uc, UC_X86_REG_AX, g.saved[0]);
            Write16(uc, UC_X86_REG_DX, g.saved[1]);
            RequestInterrupt(uc, g, 0, "divide error", g.divideCs, g.divideIp,
                             DivideErrorReturn(g, g.divideCs, g.divideIp));
            return false;
        }
    }
    return true;
}

uint16_t Offset(uc_engine* uc, const MemoryOperand& operand) {
    auto reg = [uc](int r) {
        return Read16(uc, r);
    };
    uint16_t base = 0;
    switch (operand.base) {
        case AddressBase::BxSi:
            base = uint16_t(reg(UC_X86_REG_BX) + reg(UC_X86_REG_SI));
            break;
        case AddressBase::BxDi:
            base = uint16_t(reg(UC_X86_REG_BX) + reg(UC_X86_REG_DI));
            break;
        case AddressBase::BpSi:
            base = uint16_t(reg(UC_X86_REG_BP) + reg(UC_X86_REG_SI));
            break;
        case AddressBase::BpDi:
            base = uint16_t(reg(UC_X86_REG_BP) + reg(UC_X86_REG_DI));
            break;
        case AddressBase::Si:
            base = reg(UC_X86_REG_SI);
            break;
        case AddressBase::Di:
            base = reg(UC_X86_REG_DI);
            break;
        case AddressBase::Bp:
            base = reg(UC_X86_REG_BP);
            break;
        case AddressBase::Bx:
            base = reg(UC_X86_REG_BX);
            break;
        case AddressBase::Direct:
            break;
    }
    return uint16_t(base + operand.displacement);
}

constexpr int SegmentRegisters[] = {UC_X86_REG_ES, UC_X86_REG_CS, UC_X86_REG_SS, UC_X86_REG_DS};

// A word or doubleword that runs past offset FFFFh: the 8086 and 186 take
// the rest from offset 0 of the segment, where the 386 goes on past it. The
// bytes there trade places with those at the start until the instruction
// has run. The 286 raises interrupt 13 for a word at offset FFFFh (a
// doubleword is two words to it).
bool WrapOperands(uc_engine* uc, CpuGuard& g, const uint8_t* bytes, size_t length, uint16_t cs,
                  uint16_t ip) {
    const MemoryOperands operands = WideMemoryOperands(bytes, length);
    uint16_t offsets[2] = {};
    bool any = false;
    for (int k = 0; k < operands.count; ++k) {
        const MemoryOperand& operand = operands.operand[k];
        offsets[k] = Offset(uc, operand);
        if (uint32_t(offsets[k]) + operand.width <= 0x10000) continue;
        if (operand.base == AddressBase::Si || operand.base == AddressBase::Di) {
            // A repeated string instruction with CX = 0 accesses nothing.
            bool repeated = false;
            for (size_t i = 0; i < length && (g.kinds[bytes[i]] & Prefix); ++i)
                repeated |= bytes[i] >= 0xF2;
            if (repeated && Read16(uc, UC_X86_REG_CX) == 0) return true;
        }
        const bool trapped = offsets[k] == 0xFFFF || (operand.width == 4 && offsets[k] == 0xFFFD);
        if (trapped && FactsOf(g.processor).wordAtSegmentEnd == SegmentEnd::Interrupt13) {
            RequestInterrupt(uc, g, 13, "segment overrun", cs, ip, ip);
            return false;
        }
        any = true;
    }
    if (!any) return true;
    std::vector<uint8_t>& memory = g.memory->bytes;
    for (int k = 0; k < operands.count; ++k) {
        const MemoryOperand& operand = operands.operand[k];
        const uint32_t end = uint32_t(offsets[k]) + operand.width;
        const uint32_t segment = uint32_t(Read16(uc, SegmentRegisters[int(operand.segment)])) * 16;
        if (end <= 0x10000 || segment + end > memory.size()) continue;
        g.wrapped[k] = segment;
        g.wrappedCount[k] = uint8_t(end - 0x10000);
        for (int j = 0; j < g.wrappedCount[k]; ++j) {
            g.wrappedBytes[k][j] = memory[segment + 0x10000 + j];
            memory[segment + 0x10000 + j] = memory[segment + j];
        }
        g.pending |= Unwrap;
    }
    return true;
}

// An instruction that starts or ends past offset FFFFh of CS.
void PastCodeEnd(uc_engine* uc, CpuGuard& g, uint16_t cs, uint32_t offset) {
    const uint16_t ip = uint16_t(offset);
    if (FactsOf(g.processor).ipPastSegmentEnd == SegmentEnd::Interrupt13) {
        RequestInterrupt(uc, g, 13, "segment overrun", cs, ip, ip);
    } else if (offset >= 0x10000) {
        g.request = {GuardRequest::Resume, 0, cs, ip, 0, ""};
        uc_emu_stop(uc);
    } else {
        // Its bytes would come from both ends of the segment; the 386 has
        // already read them from past its end.
        char message[120];
        std::snprintf(message, sizeof message,
                      "instruction across the end of the code segment at %04X:%04X", unsigned(cs),
                      unsigned(ip));
        g.stop(g.context, message);
    }
}

// Whether the ModRM operand of the opcode at `bytes` (no prefix) is a
// register, or a word or doubleword that ends at FFFBh at the latest.
bool WellBeforeTheEnd(uc_engine* uc, const uint8_t* bytes) {
    const uint8_t modrm = bytes[1], mod = modrm >> 6, rm = modrm & 7;
    if (mod == 3) return true;
    uint16_t offset = 0;
    if (mod == 1)
        offset = uint16_t(int16_t(int8_t(bytes[2])));
    else if (mod == 2 || (mod == 0 && rm == 6))
        offset = uint16_t(bytes[2] | bytes[3] << 8);
    if (!(mod == 0 && rm == 6)) {
        static constexpr int First[] = {UC_X86_REG_BX, UC_X86_REG_BX, UC_X86_REG_BP, UC_X86_REG_BP,
                                        UC_X86_REG_SI, UC_X86_REG_DI, UC_X86_REG_BP, UC_X86_REG_BX};
        static constexpr int Second[] = {UC_X86_REG_SI, UC_X86_REG_DI, UC_X86_REG_SI,
                                         UC_X86_REG_DI};
        offset = uint16_t(offset + Read16(uc, First[rm]));
        if (rm < 4) offset = uint16_t(offset + Read16(uc, Second[rm]));
    }
    return offset <= 0xFFFB;
}

void Inspect(uc_engine* uc, CpuGuard& g, uint64_t address, uint32_t size, uint8_t kind) {
    const std::vector<uint8_t>& memory = g.memory->bytes;
    const size_t length = std::min<size_t>({size_t{size}, 15, memory.size() - address});
    const uint8_t* bytes = &memory[address];
    const uint16_t cs = uint16_t(g.codeBase >> 4);
    const uint32_t offset = uint32_t(address - g.codeBase);
    if (offset + size > 0x10000) return PastCodeEnd(uc, g, cs, offset);
    const uint16_t ip = uint16_t(offset);
    if (kind & Prefix) {
        size_t i = 0;
        while (i < length && (g.kinds[bytes[i]] & Prefix)) ++i;
        if (i == length) return;
        kind |= g.kinds[bytes[i]];
    }
    if (kind & Judge) {
        if (const char* what = Lacks(g.processor, bytes, length)) {
            char message[120];
            std::snprintf(message, sizeof message, "instruction the %s lacks at %04X:%04X (%s)",
                          FactsOf(g.processor).name, unsigned(cs), unsigned(ip), what);
            g.stop(g.context, message);
            return;
        }
        switch (DiffersOn(g.processor, bytes, length)) {
            case Difference::PushFlags:
                g.pending |= FixFlags;
                break;
            case Difference::PushSp:
                g.pending |= FixSp;
                break;
            case Difference::ShiftByCl: {
                const uint16_t cx = Read16(uc, UC_X86_REG_CX);
                size_t i = 0;
                while (i < length && bytes[i] != 0xD2 && bytes[i] != 0xD3) ++i;
                if (uint8_t(cx) <= 31 || i + 1 >= length) break;
                const uint8_t modrm = bytes[i + 1];
                Write16(
                    uc, UC_X86_REG_CX,
                    uint16_t((cx & 0xFF00) | UnmaskedCountFor386(bytes[i], modrm, uint8_t(cx))));
                // CL comes back after the shift, unless the shift wrote it.
                if ((modrm & 0xC7) != 0xC1) {
                    g.saved[1] = uint8_t(cx);
                    g.pending |= RestoreCl;
                }
                break;
            }
            case Difference::SignedDivide8:
            case Difference::SignedDivide16:
                g.saved[0] = Read16(uc, UC_X86_REG_AX);
                g.saved[1] = Read16(uc, UC_X86_REG_DX);
                g.divideCs = cs;
                g.divideIp = ip;
                g.pending |= DiffersOn(g.processor, bytes, length) == Difference::SignedDivide8
                                 ? CheckDivide8
                                 : CheckDivide16;
                break;
            case Difference::None:
                break;
        }
    }
    if ((kind & Wide) && !WrapOperands(uc, g, bytes, length, cs, ip)) return;
    if (kind & Far) g.pending |= ReloadCs;
}

void OnInstruction(uc_engine* uc, uint64_t address, uint32_t size, void* user) {
    CpuGuard& g = *static_cast<CpuGuard*>(user);
    ++g.executed;
    if (g.pending && !Settle(uc, g, true)) return;
    if (g.codeBase == UINT32_MAX) g.codeBase = uint32_t(Read16(uc, UC_X86_REG_CS)) * 16;
    if (address >= g.memory->bytes.size()) return;
    const std::vector<uint8_t>& memory = g.memory->bytes;
    const uint8_t kind = g.kinds[memory[address]];
    if (address + size <= g.codeBase + 0x10000) {
        if (kind == 0) return;
        // The most common second look, MOV to or from a word in memory:
        // a register, or an offset well before the segment's end.
        if (kind == (Wide | Memory) && address + 3 < memory.size() &&
            WellBeforeTheEnd(uc, &memory[address]))
            return;
    }
    Inspect(uc, g, address, size, kind);
}

}  // namespace

uc_err AddCpuGuard(uc_engine* uc, CpuGuard& guard, uc_hook& hook) {
    guard.request = {};
    guard.codeBase = UINT32_MAX;
    // The 386 runs as the emulated CPU does, unhooked: a hook on any
    // instruction costs every run a tenth more time.
    if (guard.processor >= Processor::I80386) return UC_ERR_OK;
    guard.kinds = KindsOf(guard.processor).data();  // made before the run, not in it
    return uc_hook_add(uc, &hook, UC_HOOK_CODE, (void*)OnInstruction, &guard, 1, 0);
}

void SettleBeforeInterrupt(uc_engine* uc, CpuGuard& guard) {
    if (guard.pending) Settle(uc, guard, false);
    guard.pending = 0;
    guard.codeBase = UINT32_MAX;
}

uint16_t DivideErrorReturn(const CpuGuard& guard, uint16_t cs, uint16_t ip) {
    if (!FactsOf(guard.processor).divideErrorPastInstruction) return ip;
    uint8_t bytes[15];
    for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = guard.memory->Byte(cs, uint16_t(ip + i));
    return uint16_t(ip + DivideLength(bytes, sizeof bytes));
}

uint16_t PushedFlags(Processor processor, uint16_t flags) {
    switch (FactsOf(processor).pushedHighFlags) {
        case HighFlags::Set:
            return flags | 0xF000;
        case HighFlags::Clear:
            return flags & 0x0FFF;
        case HighFlags::AsLoaded:
            break;
    }
    return flags;
}

}  // namespace sim::emulator
