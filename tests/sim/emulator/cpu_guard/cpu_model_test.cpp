// The one description of the 8086 family that run86, pcsim --cpu and the
// static check read: for instruction bytes, what each processor lacks and
// which ones it runs otherwise than the 386 does; and the operands whose
// wrap at offset FFFFh the guard corrects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/emulator/cpu_model.h"

namespace {

using sim::emulator::AddressBase;
using sim::emulator::Difference;
using sim::emulator::Processor;
using sim::emulator::SegmentRegister;

constexpr Processor Processors[] = {Processor::I8086, Processor::I80186, Processor::I80286,
                                    Processor::I80386};

// One instruction on the 8086, 186, 286 and 386: a part of what each one
// lacks (null: it has it), and how each one runs it otherwise.
struct InstructionCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* lacks[4];
    Difference differs[4] = {};
};

void PrintTo(const InstructionCase& c, std::ostream* out) { *out << c.name; }

constexpr const char* No = nullptr;
constexpr Difference Same = Difference::None;

const InstructionCase InstructionCases[] = {
    // The 386's: size prefixes, FS and GS, its 0Fh opcodes.
    {"OperandSize",
     {0x66, 0xB8, 0x01, 0x00, 0x00, 0x00},
     {"operand-size", "operand-size", "operand-size", No}},
    {"AddressSize", {0x67, 0x8B, 0x00}, {"address-size", "address-size", "address-size", No}},
    {"FsOverride", {0x64, 0x8A, 0x07}, {"FS or GS", "FS or GS", "FS or GS", No}},
    {"GsOverride", {0x65, 0x8B, 0x07}, {"FS or GS", "FS or GS", "FS or GS", No}},
    {"FsLoaded", {0x8E, 0xE0}, {"FS or GS", "FS or GS", "FS or GS", No}},
    {"GsStored", {0x8C, 0x2F}, {"FS or GS", "FS or GS", "FS or GS", No}},
    {"EsLoaded", {0x8E, 0xC0}, {No, No, No, No}},
    {"DsStored", {0x8C, 0xD8}, {No, No, No, No}},
    {"Movzx", {0x0F, 0xB6, 0xC3}, {"0Fh opcode", "0Fh opcode", "0Fh opcode", No}},
    {"NearConditionalJump", {0x0F, 0x84, 0x00, 0x00}, {"0Fh", "0Fh", "0Fh", No}},
    {"ExtendedNextTo286s", {0x0F, 0x04}, {"0Fh", "0Fh", "0Fh", No}},
    {"LoadallOf386", {0x0F, 0x07}, {"0Fh", "0Fh", "0Fh", No}},
    {"MovFromControl", {0x0F, 0x20, 0xC0}, {"0Fh", "0Fh", "0Fh", No}},
    {"PushFs", {0x0F, 0xA0}, {"0Fh", "0Fh", "0Fh", No}},
    {"TruncatedExtended", {0x0F}, {"0Fh", "0Fh", "0Fh", No}},
    {"ExtendedBehindSegment", {0x26, 0x0F, 0xB6, 0x07}, {"0Fh", "0Fh", "0Fh", No}},
    {"OperandSizeBehindRep",
     {0xF3, 0x66, 0xA5},
     {"operand-size", "operand-size", "operand-size", No}},
    {"OperandSizeBehindLock",
     {0xF0, 0x66, 0x01, 0x07},
     {"operand-size", "operand-size", "operand-size", No}},
    {"Icebp", {0xF1}, {"ICEBP", "ICEBP", "ICEBP", No}},
    // The 286's own 0Fh opcodes: the protected-mode groups, LAR, LSL, LOADALL, CLTS.
    {"Sldt", {0x0F, 0x00, 0xC0}, {"286's protected mode", "286's protected mode", No, No}},
    {"Smsw", {0x0F, 0x01, 0xE0}, {"0Fh", "0Fh", No, No}},
    {"Lar", {0x0F, 0x02, 0xC0}, {"0Fh", "0Fh", No, No}},
    {"Lsl", {0x0F, 0x03, 0xC0}, {"0Fh", "0Fh", No, No}},
    {"LoadallOf286", {0x0F, 0x05}, {"0Fh", "0Fh", No, No}},
    {"Clts", {0x0F, 0x06}, {"0Fh", "0Fh", No, No}},
    {"Arpl", {0x63, 0xC0}, {"ARPL", "ARPL", No, No}},
    // The 186's additions.
    {"PushImmediateWord", {0x68, 0x34, 0x12}, {"PUSH immediate", No, No, No}},
    {"PushImmediateByte", {0x6A, 0x05}, {"PUSH immediate", No, No, No}},
    {"ImulImmediateWord", {0x69, 0xC3, 0x2C, 0x01}, {"IMUL immediate", No, No, No}},
    {"ImulImmediateByte", {0x6B, 0xC3, 0x03}, {"IMUL immediate", No, No, No}},
    {"ShiftByImmediate", {0xC1, 0xE0, 0x03}, {"immediate count", No, No, No}},
    {"RotateByImmediateOne", {0xC0, 0xC0, 0x01}, {"immediate count", No, No, No}},
    {"Enter", {0xC8, 0x04, 0x00, 0x00}, {"ENTER or LEAVE", No, No, No}},
    {"Leave", {0xC9}, {"ENTER or LEAVE", No, No, No}},
    {"Pusha", {0x60}, {"PUSHA or POPA", No, No, No}},
    {"Popa", {0x61}, {"PUSHA or POPA", No, No, No}},
    {"BoundBehindSegment", {0x36, 0x62, 0x07}, {"BOUND", No, No, No}},
    {"InsBehindRep", {0xF3, 0x6C}, {"INS or OUTS", No, No, No}},
    {"OutsBehindRepAndSegment", {0xF3, 0x26, 0x6F}, {"INS or OUTS", No, No, No}},
    // The 8086's own forms next to them, and a lone prefix, which is no
    // instruction to judge.
    {"ShiftByOne", {0xD1, 0xE0}, {No, No, No, No}},
    {"RetNear", {0xC3}, {No, No, No, No}},
    {"RepMovsb", {0xF3, 0xA4}, {No, No, No, No}},
    {"Coprocessor", {0xD9, 0xE8}, {No, No, No, No}},
    {"LonePrefix", {0xF3}, {No, No, No, No}},
    // What the 8086 has but runs otherwise.
    {"PushSp", {0x54}, {No, No, No, No}, {Difference::PushSp, Difference::PushSp, Same, Same}},
    {"PushSpByModrm",
     {0xFF, 0xF4},
     {No, No, No, No},
     {Difference::PushSp, Difference::PushSp, Same, Same}},
    {"PushSi", {0xFF, 0xF6}, {No, No, No, No}},
    {"PushMemory", {0xFF, 0x34}, {No, No, No, No}},
    {"Pushf",
     {0x9C},
     {No, No, No, No},
     {Difference::PushFlags, Difference::PushFlags, Difference::PushFlags, Same}},
    {"ShiftByCl", {0xD3, 0xE0}, {No, No, No, No}, {Difference::ShiftByCl, Same, Same, Same}},
    {"RotateByteByCl", {0xD2, 0xC0}, {No, No, No, No}, {Difference::ShiftByCl, Same, Same, Same}},
    {"SignedDivideByte",
     {0xF6, 0xFB},
     {No, No, No, No},
     {Difference::SignedDivide8, Same, Same, Same}},
    {"SignedDivideWord",
     {0xF7, 0xFB},
     {No, No, No, No},
     {Difference::SignedDivide16, Same, Same, Same}},
    {"SignedDivideBehindSegment",
     {0x26, 0xF7, 0x3F},
     {No, No, No, No},
     {Difference::SignedDivide16, Same, Same, Same}},
    {"UnsignedDivide", {0xF6, 0xF3}, {No, No, No, No}},
    {"Multiply", {0xF7, 0xE3}, {No, No, No, No}},
};

class Instruction : public testing::TestWithParam<InstructionCase> {};

TEST_P(Instruction, IsLackedAndRunAsEachProcessorDoes) {
    const InstructionCase& c = GetParam();
    for (int p = 0; p < 4; ++p) {
        const Processor processor = Processors[p];
        const char* lacks = sim::emulator::Lacks(processor, c.bytes.data(), c.bytes.size());
        const std::string on = sim::emulator::FactsOf(processor).name;
        if (c.lacks[p]) {
            ASSERT_NE(lacks, nullptr) << "the " << on << " has it, expected to lack " << c.lacks[p];
            EXPECT_NE(std::string(lacks).find(c.lacks[p]), std::string::npos)
                << "the " << on << " lacks '" << lacks << "', expected '" << c.lacks[p] << "'";
        } else {
            EXPECT_EQ(lacks, nullptr) << "the " << on << " lacks " << lacks;
        }
        EXPECT_EQ(sim::emulator::DiffersOn(processor, c.bytes.data(), c.bytes.size()), c.differs[p])
            << "on the " << on;
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, Instruction, testing::ValuesIn(InstructionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every form of the 186's additions, bare and behind every prefix the 8086
// has (and two of them), is lacked by the 8086 and had by the 186 on: a
// decoder that stops looking at the first prefix, or knows only some ModRM
// forms of a group, lets one through.
TEST(Lacks, EveryFormOfTheEightyOneEightySixsAdditionsBehindEveryPrefix) {
    std::vector<std::vector<uint8_t>> forms = {{0x68, 0x34, 0x12},
                                               {0x6A, 0x05},
                                               {0x60},
                                               {0x61},
                                               {0xC8, 0x04, 0x00, 0x00},
                                               {0xC9},
                                               {0x6C},
                                               {0x6D},
                                               {0x6E},
                                               {0x6F}};
    for (uint8_t modrm : {0x07, 0x47, 0x87, 0xC3}) {  // [bx], [bx+d8], [bx+d16], a register
        auto withModrm = [&](std::vector<uint8_t> head, int immediates) {
            head.push_back(modrm);
            if ((modrm & 0xC0) == 0x40) head.push_back(0x02);
            if ((modrm & 0xC0) == 0x80) head.insert(head.end(), {0x00, 0x01});
            for (int i = 0; i < immediates; ++i) head.push_back(0x03);
            return head;
        };
        forms.push_back(withModrm({0x69}, 2));
        forms.push_back(withModrm({0x6B}, 1));
        if ((modrm & 0xC0) != 0xC0) forms.push_back(withModrm({0x62}, 0));  // BOUND takes memory
        for (uint8_t reg = 0; reg < 8; ++reg) {
            if (reg == 6) continue;  // no shift of that number
            const uint8_t group = uint8_t(modrm | reg << 3);
            for (uint8_t opcode : {0xC0, 0xC1}) {
                std::vector<uint8_t> f = {opcode, group};
                if ((group & 0xC0) == 0x40) f.push_back(0x02);
                if ((group & 0xC0) == 0x80) f.insert(f.end(), {0x00, 0x01});
                f.push_back(0x03);
                forms.push_back(f);
            }
        }
    }
    const std::vector<std::vector<uint8_t>> prefixes = {
        {},     {0x26}, {0x2E},       {0x36},       {0x3E},      {0xF0},
        {0xF2}, {0xF3}, {0xF3, 0x26}, {0x26, 0xF3}, {0x2E, 0xF0}};
    for (const auto& prefix : prefixes)
        for (const auto& form : forms) {
            std::vector<uint8_t> bytes = prefix;
            bytes.insert(bytes.end(), form.begin(), form.end());
            std::string shown;
            for (uint8_t b : bytes) shown += " " + std::to_string(b);
            EXPECT_NE(sim::emulator::Lacks(Processor::I8086, bytes.data(), bytes.size()), nullptr)
                << "the 8086 runs" << shown;
            EXPECT_EQ(sim::emulator::Lacks(Processor::I80186, bytes.data(), bytes.size()), nullptr)
                << "the 186 lacks" << shown;
        }
}

// MOV between FS or GS and a register or memory, in both directions and
// every addressing form: none is the 8086's, the 186's or the 286's. ES, CS,
// SS and DS next to them are.
TEST(Lacks, MovesToAndFromFsAndGsInBothDirections) {
    for (uint8_t opcode : {0x8C, 0x8E})
        for (uint8_t mod : {0x00, 0x40, 0x80, 0xC0})
            for (uint8_t sreg = 0; sreg < 6; ++sreg) {
                if (opcode == 0x8E && sreg == 1) continue;  // MOV CS is no 8086 idiom to judge
                std::vector<uint8_t> bytes = {opcode, uint8_t(mod | sreg << 3 | 0x07)};
                if (mod == 0x40) bytes.push_back(0x02);
                if (mod == 0x80) bytes.insert(bytes.end(), {0x00, 0x01});
                for (Processor p : {Processor::I8086, Processor::I80186, Processor::I80286}) {
                    const char* lacks = sim::emulator::Lacks(p, bytes.data(), bytes.size());
                    if (sreg >= 4)
                        EXPECT_NE(lacks, nullptr)
                            << sim::emulator::FactsOf(p).name << " runs " << int(opcode) << " /"
                            << int(sreg) << " mod " << int(mod >> 6);
                    else
                        EXPECT_EQ(lacks, nullptr)
                            << sim::emulator::FactsOf(p).name << " lacks " << int(opcode) << " /"
                            << int(sreg) << " mod " << int(mod >> 6) << ": " << lacks;
                }
            }
}

// The code generator's test machine has no coprocessor; pcsim's has one.
TEST(Lacks, TheEscapeOpcodesOnlyWithoutACoprocessor) {
    const uint8_t fld1[] = {0xD9, 0xE8};
    EXPECT_EQ(sim::emulator::Lacks(Processor::I8086, fld1, 2, true), nullptr);
    const char* lacks = sim::emulator::Lacks(Processor::I8086, fld1, 2, false);
    ASSERT_NE(lacks, nullptr);
    EXPECT_NE(std::string(lacks).find("coprocessor"), std::string::npos) << lacks;
}

TEST(ParseProcessor, TakesTheEightyEightForTheEightySix) {
    const struct {
        const char* name;
        bool known;
        Processor processor;
    } cases[] = {{"8086", true, Processor::I8086}, {"8088", true, Processor::I8086},
                 {"186", true, Processor::I80186}, {"286", true, Processor::I80286},
                 {"386", true, Processor::I80386}, {"80186", false, Processor::I80386},
                 {"", false, Processor::I80386},   {"486", false, Processor::I80386}};
    for (const auto& c : cases) {
        Processor p = Processor::I80386;
        EXPECT_EQ(sim::emulator::ParseProcessor(c.name, p), c.known) << c.name;
        EXPECT_EQ(p, c.processor) << c.name;
    }
}

// The count that makes the 386 (count mod 32) give the 8086's result.
TEST(UnmaskedCountFor386, GivesTheEightySixResultOfALongShift) {
    const struct {
        uint8_t opcode, modrm, cl, count;
    } cases[] = {
        {0xD3, 0xE0, 31, 31},   // SHL AX: up to 31 as it stands
        {0xD3, 0xE0, 33, 31},   // every bit out
        {0xD2, 0xF8, 200, 31},  // SAR AL: the sign everywhere
        {0xD2, 0xC0, 36, 12},   // ROL AL: 36 mod 8, not 36 mod 32
        {0xD3, 0xC8, 40, 24},   // ROR AX: 40 mod 16
        {0xD2, 0xD0, 36, 9},    // RCL AL through the carry: 36 mod 9 is a whole turn
        {0xD2, 0xD0, 33, 6},    // RCL AL: 33 mod 9
        {0xD3, 0xD8, 35, 1},    // RCR AX: 35 mod 17
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::emulator::UnmaskedCountFor386(c.opcode, c.modrm, c.cl), c.count)
            << std::hex << int(c.opcode) << " " << int(c.modrm) << " by " << std::dec << int(c.cl);
}

TEST(DivideLength, CoversTheInstructionsThatRaiseTheDivideError) {
    const struct {
        std::vector<uint8_t> bytes;
        size_t length;
    } cases[] = {
        {{0xF6, 0xF3}, 2},              // div bl
        {{0xF7, 0x76, 0x02}, 3},        // div word [bp+2]
        {{0xF7, 0x36, 0x34, 0x12}, 4},  // div word [1234h]
        {{0xF7, 0xBF, 0x34, 0x12}, 4},  // idiv word [bx+1234h]
        {{0x26, 0xF7, 0x37}, 3},        // div word [es:bx]
        {{0xD4, 0x00}, 2},              // aam 0
        {{0xF7, 0xE3}, 0},              // mul bx raises none
        {{0xF7, 0xD8}, 0},              // neg ax
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::emulator::DivideLength(c.bytes.data(), c.bytes.size()), c.length)
            << testing::PrintToString(c.bytes);
}

// The operands whose wrap at offset FFFFh the guard looks at.
TEST(WideMemoryOperands, NamesSegmentBaseDisplacementAndWidth) {
    struct Operand {
        SegmentRegister segment;
        AddressBase base;
        uint16_t displacement;
        uint8_t width;
    };
    using enum SegmentRegister;
    using enum AddressBase;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<Operand> operands;
    } cases[] = {
        {"mov ax,[bx]", {0x8B, 0x07}, {{Ds, Bx, 0, 2}}},
        {"mov al,[bx]", {0x8A, 0x07}, {}},
        {"mov ax,bx", {0x8B, 0xC3}, {}},
        {"lea ax,[bx]", {0x8D, 0x07}, {}},
        {"add [bx+si],ax", {0x01, 0x00}, {{Ds, BxSi, 0, 2}}},
        {"cmp ax,[bp+di]", {0x3B, 0x03}, {{Ss, BpDi, 0, 2}}},
        {"mov ax,[bp-2]", {0x8B, 0x46, 0xFE}, {{Ss, Bp, 0xFFFE, 2}}},
        {"mov ax,[es:bp-2]", {0x26, 0x8B, 0x46, 0xFE}, {{Es, Bp, 0xFFFE, 2}}},
        {"add word [bx+1234h],5", {0x81, 0x87, 0x34, 0x12, 0x05, 0x00}, {{Ds, Bx, 0x1234, 2}}},
        {"mov ax,[0FFFFh]", {0x8B, 0x06, 0xFF, 0xFF}, {{Ds, Direct, 0xFFFF, 2}}},
        {"mov ax,[moffs]", {0xA1, 0xFF, 0xFF}, {{Ds, Direct, 0xFFFF, 2}}},
        {"mov [cs:moffs],ax", {0x2E, 0xA3, 0x10, 0x00}, {{Cs, Direct, 0x0010, 2}}},
        {"les bx,[bx]", {0xC4, 0x1F}, {{Ds, Bx, 0, 4}}},
        {"call far [bx]", {0xFF, 0x1F}, {{Ds, Bx, 0, 4}}},
        {"push word [bx]", {0xFF, 0x37}, {{Ds, Bx, 0, 2}}},
        {"inc byte [bx]", {0xFE, 0x07}, {}},
        {"movsw", {0xA5}, {{Ds, Si, 0, 2}, {Es, Di, 0, 2}}},
        {"cs movsw", {0x2E, 0xA5}, {{Cs, Si, 0, 2}, {Es, Di, 0, 2}}},
        {"es stosw: DI stays in ES", {0x26, 0xAB}, {{Es, Di, 0, 2}}},
        {"rep lodsw", {0xF3, 0xAD}, {{Ds, Si, 0, 2}}},
        {"mov ax,[bx+disp16] cut off", {0x8B, 0x87, 0x34}, {}},
    };
    for (const auto& c : cases) {
        const sim::emulator::MemoryOperands found =
            sim::emulator::WideMemoryOperands(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(found.count, c.operands.size()) << c.what;
        for (size_t k = 0; k < c.operands.size(); ++k) {
            const Operand& want = c.operands[k];
            const sim::emulator::MemoryOperand& got = found.operand[k];
            EXPECT_EQ(got.segment, want.segment) << c.what << " operand " << k;
            EXPECT_EQ(got.base, want.base) << c.what << " operand " << k;
            EXPECT_EQ(got.displacement, want.displacement) << c.what << " operand " << k;
            EXPECT_EQ(got.width, want.width) << c.what << " operand " << k;
        }
    }
}

}  // namespace
