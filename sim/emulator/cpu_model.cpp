#include "sim/emulator/cpu_model.h"

#include <array>

namespace sim::emulator {
namespace {

using enum Processor;

constexpr ProcessorFacts Facts[] = {
    // processor, name, masks the count, traps on -128/-32768, divide error
    // past the instruction, word at FFFFh, IP past FFFFh, PUSH SP, PUSHF
    {I8086, "8086", false, true, true, SegmentEnd::Wraps, SegmentEnd::Wraps, true, HighFlags::Set},
    {I80186, "186", true, false, false, SegmentEnd::Wraps, SegmentEnd::Wraps, true, HighFlags::Set},
    {I80286, "286", true, false, false, SegmentEnd::Interrupt13, SegmentEnd::Interrupt13, false,
     HighFlags::Clear},
    {I80386, "386", true, false, false, SegmentEnd::Interrupt13, SegmentEnd::Interrupt13, false,
     HighFlags::AsLoaded},
};

// What a later processor added, with the first one that has it. ARPL is the
// 286's, but only in protected mode: in real mode it raises interrupt 6 on
// the 286 and the 386 alike, which the emulated CPU does by itself.
#define CPU_MODEL_ADDITIONS(X)                                           \
    X(OperandSize, "operand-size prefix", I80386)                        \
    X(AddressSize, "address-size prefix", I80386)                        \
    X(FsGs, "FS or GS", I80386)                                          \
    X(Extended, "0Fh opcode", I80386)                                    \
    X(ProtectedMode, "0Fh opcode of the 286's protected mode", I80286)   \
    X(Arpl, "ARPL", I80286)                                              \
    X(Icebp, "ICEBP", I80386)                                            \
    X(PushaPopa, "PUSHA or POPA", I80186)                                \
    X(Bound, "BOUND", I80186)                                            \
    X(PushImmediate, "PUSH immediate", I80186)                           \
    X(ImulImmediate, "IMUL immediate", I80186)                           \
    X(InsOuts, "INS or OUTS", I80186)                                    \
    X(ShiftByImmediate, "shift or rotate by an immediate count", I80186) \
    X(EnterLeave, "ENTER or LEAVE", I80186)

enum class Addition : uint8_t {
    None,
#define CPU_MODEL_ENUMERATOR(id, what, since) id,
    CPU_MODEL_ADDITIONS(CPU_MODEL_ENUMERATOR)
#undef CPU_MODEL_ENUMERATOR
};

struct AdditionFacts {
    const char* what;
    Processor since;
};

constexpr AdditionFacts Additions[] = {{nullptr, I8086},
#define CPU_MODEL_FACTS(id, what, since) {what, since},
                                       CPU_MODEL_ADDITIONS(CPU_MODEL_FACTS)
#undef CPU_MODEL_FACTS
};

constexpr std::array<Addition, 256> OpcodeAdditions = [] {
    using enum Addition;
    std::array<Addition, 256> table{};
    table[0x66] = OperandSize;
    table[0x67] = AddressSize;
    table[0x64] = table[0x65] = FsGs;
    table[0x0F] = Extended;
    table[0x63] = Arpl;
    table[0xF1] = Icebp;
    table[0x60] = table[0x61] = PushaPopa;
    table[0x62] = Bound;
    table[0x68] = table[0x6A] = PushImmediate;
    table[0x69] = table[0x6B] = ImulImmediate;
    for (int op = 0x6C; op <= 0x6F; ++op) table[op] = InsOuts;
    table[0xC0] = table[0xC1] = ShiftByImmediate;
    table[0xC8] = table[0xC9] = EnterLeave;
    return table;
}();

// Looked through before the opcode: the segment overrides, LOCK, REPNE, REP.
bool IsPrefix(uint8_t b) {
    return b == 0x26 || b == 0x2E || b == 0x36 || b == 0x3E || b == 0xF0 || b == 0xF2 || b == 0xF3;
}

size_t SkipPrefixes(const uint8_t* bytes, size_t size) {
    size_t i = 0;
    while (i < size && IsPrefix(bytes[i])) ++i;
    return i;
}

// The 286's own 0Fh opcodes: the protected-mode groups, LAR, LSL, LOADALL
// and CLTS. Every other one came with the 386 or later.
bool On286(uint8_t second) { return second <= 0x03 || second == 0x05 || second == 0x06; }

uint8_t ModrmReg(uint8_t modrm) { return modrm >> 3 & 7; }

// The width of an opcode's ModRM memory operand: 0 for none, a byte only,
// or one that FFh's ModRM decides.
constexpr uint8_t ByModrm = 0xFF;
constexpr std::array<uint8_t, 256> ModrmWidths = [] {
    std::array<uint8_t, 256> table{};
    // ADD to CMP: r/m16,r16 and r16,r/m16 are the odd ones of x0h-x3h, x8h-xBh.
    for (int row = 0; row < 0x40; row += 8) table[row + 1] = table[row + 3] = 2;
    for (uint8_t op : {0x69, 0x6B, 0x81, 0x83, 0x85, 0x87, 0x89, 0x8B, 0x8C, 0x8E, 0x8F, 0xC1, 0xC7,
                       0xD1, 0xD3, 0xF7})
        table[op] = 2;
    table[0x62] = table[0xC4] = table[0xC5] = 4;  // BOUND's two words, LES and LDS
    table[0xFF] = ByModrm;
    return table;
}();

uint16_t WordAt(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

}  // namespace

const ProcessorFacts& FactsOf(Processor processor) {
    for (const ProcessorFacts& f : Facts)
        if (f.processor == processor) return f;
    return Facts[std::size(Facts) - 1];
}

bool ParseProcessor(std::string_view name, Processor& processor) {
    if (name == "8088") name = "8086";
    for (const ProcessorFacts& f : Facts)
        if (name == f.name) {
            processor = f.processor;
            return true;
        }
    return false;
}

const char* Lacks(Processor processor, const uint8_t* bytes, size_t size, bool coprocessor) {
    const size_t i = SkipPrefixes(bytes, size);
    if (i == size) return nullptr;
    const uint8_t op = bytes[i];
    Addition addition = OpcodeAdditions[op];
    if (op == 0x0F && i + 1 < size && On286(bytes[i + 1]))
        addition = Addition::ProtectedMode;
    else if ((op == 0x8C || op == 0x8E) && i + 1 < size && ModrmReg(bytes[i + 1]) >= 4)
        addition = Addition::FsGs;  // segment registers 4 and 5
    const AdditionFacts& added = Additions[size_t(addition)];
    if (added.what && uint16_t(processor) < uint16_t(added.since)) return added.what;
    if (!coprocessor && op >= 0xD8 && op <= 0xDF) return "coprocessor instruction";
    return nullptr;
}

Difference DiffersOn(Processor processor, const uint8_t* bytes, size_t size) {
    const ProcessorFacts& facts = FactsOf(processor);
    const size_t i = SkipPrefixes(bytes, size);
    if (i == size) return Difference::None;
    const uint8_t op = bytes[i];
    const bool modrm = i + 1 < size;
    if (op == 0x54 || (op == 0xFF && modrm && bytes[i + 1] == 0xF4))
        return facts.pushSpDecremented ? Difference::PushSp : Difference::None;
    if (op == 0x9C)
        return facts.pushedHighFlags != HighFlags::AsLoaded ? Difference::PushFlags
                                                            : Difference::None;
    if (op == 0xD2 || op == 0xD3)
        return facts.masksShiftCount ? Difference::None : Difference::ShiftByCl;
    if ((op == 0xF6 || op == 0xF7) && modrm && ModrmReg(bytes[i + 1]) == 7 &&
        facts.trapsOnLowestQuotient)
        return op == 0xF6 ? Difference::SignedDivide8 : Difference::SignedDivide16;
    return Difference::None;
}

uint8_t UnmaskedCountFor386(uint8_t opcode, uint8_t modrm, uint8_t cl) {
    if (cl <= 31) return cl;
    const unsigned width = opcode == 0xD2 ? 8 : 16;
    const unsigned operation = ModrmReg(modrm);
    if (operation <= 1) return uint8_t(cl % width + width);  // ROL, ROR: the same position
    if (operation <= 3) {
        // RCL, RCR through the carry: a cycle of width + 1.
        const uint8_t count = uint8_t(cl % (width + 1));
        return count == 0 ? uint8_t(width + 1) : count;
    }
    return 31;  // every bit shifted out, as with any count of 32 or more
}

size_t DivideLength(const uint8_t* bytes, size_t size) {
    const size_t i = SkipPrefixes(bytes, size);
    if (i + 1 >= size) return 0;
    if (bytes[i] == 0xD4) return i + 2;  // AAM imm8
    if ((bytes[i] != 0xF6 && bytes[i] != 0xF7) || ModrmReg(bytes[i + 1]) < 6) return 0;
    const uint8_t mod = bytes[i + 1] >> 6, rm = bytes[i + 1] & 7;
    const size_t displacement = mod == 1 ? 1 : mod == 2 || (mod == 0 && rm == 6) ? 2 : 0;
    return i + 2 + displacement;
}

MemoryOperands WideMemoryOperands(const uint8_t* bytes, size_t size) {
    MemoryOperands result;
    size_t i = 0;
    int override = -1;
    for (; i < size && IsPrefix(bytes[i]); ++i)
        if ((bytes[i] & 0xE7) == 0x26) override = bytes[i] >> 3 & 3;  // ES CS SS DS
    if (i == size) return result;
    const auto segment = [&](SegmentRegister usual) {
        return override < 0 ? usual : SegmentRegister(override);
    };
    const uint8_t op = bytes[i];
    const auto add = [&](SegmentRegister s, AddressBase base, uint16_t displacement,
                         uint8_t width) {
        result.operand[result.count++] = {s, base, displacement, width};
    };
    switch (op) {
        case 0xA1:  // MOV AX,[addr]
        case 0xA3:  // MOV [addr],AX
            if (i + 2 < size)
                add(segment(SegmentRegister::Ds), AddressBase::Direct, WordAt(&bytes[i + 1]), 2);
            return result;
        case 0xA5:  // MOVSW, CMPSW: from DS:SI (or the override) to or with ES:DI
        case 0xA7:
            add(segment(SegmentRegister::Ds), AddressBase::Si, 0, 2);
            add(SegmentRegister::Es, AddressBase::Di, 0, 2);
            return result;
        case 0xAD:  // LODSW, OUTSW
        case 0x6F:
            add(segment(SegmentRegister::Ds), AddressBase::Si, 0, 2);
            return result;
        case 0xAB:  // STOSW, SCASW, INSW: ES:DI, which no override changes
        case 0xAF:
        case 0x6D:
            add(SegmentRegister::Es, AddressBase::Di, 0, 2);
            return result;
    }
    uint8_t width = ModrmWidths[op];
    if (width == 0 || i + 1 >= size) return result;
    const uint8_t modrm = bytes[i + 1];
    const uint8_t mod = modrm >> 6, rm = modrm & 7;
    if (mod == 3) return result;
    if (width == ByModrm) {
        const uint8_t reg = ModrmReg(modrm);
        if (reg == 7) return result;
        width = reg == 3 || reg == 5 ? 4 : 2;  // a far CALL or JMP reads offset and segment
    }
    const bool direct = mod == 0 && rm == 6;
    uint16_t displacement = 0;
    if ((mod == 2 || direct) && i + 3 < size)
        displacement = WordAt(&bytes[i + 2]);
    else if (mod == 1 && i + 2 < size)
        displacement = uint16_t(int16_t(int8_t(bytes[i + 2])));
    else if (mod != 0 || direct)
        return result;  // the displacement is cut off: nothing to judge
    const AddressBase base = direct ? AddressBase::Direct : AddressBase(rm);
    // Addresses formed with BP are in the stack segment.
    const bool stack = !direct && (rm == 2 || rm == 3 || rm == 6);
    add(segment(stack ? SegmentRegister::Ss : SegmentRegister::Ds), base, displacement, width);
    return result;
}

}  // namespace sim::emulator
