// The table of 8086 instruction facts against the 8086 itself: each op's
// registers, flags and operand access against the processor manual's, and
// each op in each operand form the printer writes assembled by nasm under
// "cpu 8086", whose length must lie within the table's bounds and under
// the printer's estimate (relaxation relies on it being an upper bound).
// Usage: instruction_facts_test NASM
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/mir.h"
#include "codegen/printer.h"

namespace ir86 {
namespace {

int failures = 0;

void Fail(const std::string& what) {
    std::cerr << "FAIL: " << what << "\n";
    ++failures;
}

std::string FlagNames(FlagMask m) {
    static const char* names[] = {"CF", "PF", "AF", "ZF", "SF", "OF", "DF"};
    std::string s;
    for (int i = 0; i < 7; ++i)
        if (m & (1 << i)) s += std::string(s.empty() ? "" : " ") + names[i];
    return s.empty() ? "none" : s;
}

std::string RegNames(RegMask m) {
    static const char* names[] = {"AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI"};
    std::string s;
    for (int i = 0; i < 8; ++i)
        if (m & (1 << i)) s += std::string(s.empty() ? "" : " ") + names[i];
    return s.empty() ? "none" : s;
}

// --- the manual's facts ---------------------------------------------------

constexpr FlagMask Cf = FlagC, Pf = FlagP, Af = FlagA, Zf = FlagZ, Sf = FlagS, Of = FlagO;
constexpr FlagMask Arith = Cf | Pf | Af | Zf | Sf | Of;
constexpr FlagMask Logic = Cf | Pf | Zf | Sf | Of;  // CF = OF = 0, AF undefined
constexpr RegMask Ax = Bit(Reg::AX), Cx = Bit(Reg::CX), Dx = Bit(Reg::DX), Bx = Bit(Reg::BX),
                  Si = Bit(Reg::SI), Di = Bit(Reg::DI);

// What the 8086 manual says of an op: whether the instruction reads and
// writes its first operand, the registers it reads and writes besides its
// operands, and the flags it sets, leaves undefined and reads. A count in
// CL may be 0, which changes no flag: then none is certain to be written.
struct Manual {
    const char* what;
    Op op;
    bool countInCl;
    bool readsFirst, writesFirst;
    RegMask uses, defs;
    FlagMask written, undefined, read;
};

// CALL's registers and flags are the calling convention's: the callee may
// change AX BX CX DX and every status flag.
const Manual manual[] = {
    {"mov r, r", Op::Mov, false, false, true, 0, 0, 0, 0, 0},
    {"add", Op::Add, false, true, true, 0, 0, Arith, 0, 0},
    {"adc", Op::Adc, false, true, true, 0, 0, Arith, 0, Cf},
    {"sub", Op::Sub, false, true, true, 0, 0, Arith, 0, 0},
    {"sbb", Op::Sbb, false, true, true, 0, 0, Arith, 0, Cf},
    {"and", Op::And, false, true, true, 0, 0, Logic, Af, 0},
    {"or", Op::Or, false, true, true, 0, 0, Logic, Af, 0},
    {"xor", Op::Xor, false, true, true, 0, 0, Logic, Af, 0},
    {"cmp", Op::Cmp, false, true, false, 0, 0, Arith, 0, 0},
    {"test", Op::Test, false, true, false, 0, 0, Logic, Af, 0},
    {"neg", Op::Neg, false, true, true, 0, 0, Arith, 0, 0},
    {"not", Op::Not, false, true, true, 0, 0, 0, 0, 0},
    {"inc: CF stays", Op::Inc, false, true, true, 0, 0, Arith & ~Cf, 0, 0},
    {"dec: CF stays", Op::Dec, false, true, true, 0, 0, Arith & ~Cf, 0, 0},
    {"shl r, 1", Op::Shl, false, true, true, 0, 0, Cf | Of | Sf | Zf | Pf, Af, 0},
    {"shr r, 1", Op::Shr, false, true, true, 0, 0, Cf | Of | Sf | Zf | Pf, Af, 0},
    {"sar r, 1", Op::Sar, false, true, true, 0, 0, Cf | Of | Sf | Zf | Pf, Af, 0},
    {"rol r, 1", Op::Rol, false, true, true, 0, 0, Cf | Of, 0, 0},
    {"ror r, 1", Op::Ror, false, true, true, 0, 0, Cf | Of, 0, 0},
    {"rcl r, 1", Op::Rcl, false, true, true, 0, 0, Cf | Of, 0, Cf},
    {"rcr r, 1", Op::Rcr, false, true, true, 0, 0, Cf | Of, 0, Cf},
    {"shl r, cl: OF undefined, CL of 0 changes nothing", Op::Shl, true, true, true, Cx, 0, 0,
     Cf | Of | Sf | Zf | Pf | Af, 0},
    {"rcr r, cl", Op::Rcr, true, true, true, Cx, 0, 0, Cf | Of, Cf},
    {"mul: DX:AX = AX * r", Op::Mul, false, true, false, Ax, Ax | Dx, Cf | Of, Sf | Zf | Af | Pf,
     0},
    {"imul: DX:AX = AX * r", Op::IMul, false, true, false, Ax, Ax | Dx, Cf | Of, Sf | Zf | Af | Pf,
     0},
    {"div: AX, DX = DX:AX / r", Op::Div, false, true, false, Ax | Dx, Ax | Dx, 0, Arith, 0},
    {"idiv: AX, DX = DX:AX / r", Op::IDiv, false, true, false, Ax | Dx, Ax | Dx, 0, Arith, 0},
    {"cbw: AH from AL", Op::Cbw, false, false, false, Ax, Ax, 0, 0, 0},
    {"cwd: DX from AX", Op::Cwd, false, false, false, Ax, Dx, 0, 0, 0},
    {"lea r, m", Op::Lea, false, false, true, 0, 0, 0, 0, 0},
    {"push", Op::Push, false, true, false, 0, 0, 0, 0, 0},
    {"call", Op::Call, false, true, false, 0, Ax | Bx | Cx | Dx, 0, Arith, 0},
    {"rep movsw", Op::RepMovsw, false, false, false, Si | Di | Cx, Si | Di | Cx, 0, 0, FlagD},
    {"rep movsb", Op::RepMovsb, false, false, false, Si | Di | Cx, Si | Di | Cx, 0, 0, FlagD},
    {"rep stosw", Op::RepStosw, false, false, false, Ax | Di | Cx, Di | Cx, 0, 0, FlagD},
    {"rep stosb", Op::RepStosb, false, false, false, Ax | Di | Cx, Di | Cx, 0, 0, FlagD},
    {"lodsb: AL from [si], SI stepped", Op::Lodsb, false, false, false, Si, Si | Ax, 0, 0, FlagD},
    {"lodsw", Op::Lodsw, false, false, false, Si, Si | Ax, 0, 0, FlagD},
    {"stosb: [es:di] from AL, DI stepped", Op::Stosb, false, false, false, Ax | Di, Di, 0, 0,
     FlagD},
    {"stosw", Op::Stosw, false, false, false, Ax | Di, Di, 0, 0, FlagD},
    {"jmp [cs:r+table]", Op::JumpTable, false, true, false, 0, 0, 0, 0, 0},
    // the handler hands back CF; the expansion ends in CLD
    {"int", Op::Interrupt, false, false, false, 0, 0, Cf | FlagD, Arith & ~Cf, 0},
};

// An instance of the op over physical registers: DI first (which no op
// with operands reads or writes implicitly), then the count or the source.
Instr Instance(const Manual& m) {
    Instr in;
    in.op = m.op;
    const OpFacts& facts = FactsOf(m.op);
    if (facts.form == Form::NoOperands) return in;
    if (m.op == Op::Interrupt) {
        in.ops.assign(6, Operand{});
        in.ops[0] = Operand::I(0x21);
    } else if (m.op == Op::Lea) {
        Memory mem;
        mem.base = RegRef::Phys(Reg::SI);
        in.ops = {Operand::P(Reg::DI), Operand::M(mem)};
    } else if (facts.Has(CountInCl)) {
        in.ops = {Operand::P(Reg::DI), m.countInCl ? Operand::P(Reg::CX) : Operand::I(1)};
    } else if (facts.encoding == Encoding::EncMov || facts.encoding == Encoding::EncAlu ||
               facts.encoding == Encoding::EncTest) {
        in.ops = {Operand::P(Reg::DI), Operand::P(Reg::SI)};
    } else {
        in.ops = {Operand::P(Reg::DI)};
    }
    return in;
}

void CheckManualFacts() {
    for (const Manual& m : manual) {
        std::string name = std::string(FactsOf(m.op).name) + " (" + m.what + ")";
        Instr in = Instance(m);
        RegEffects e = EffectsOf(in);
        RegMask uses = 0, defs = 0;
        bool readsFirst = false, writesFirst = false;
        for (const auto& r : e.uses) {
            if (r.p == Reg::DI && !in.ops.empty()) readsFirst = true;
            if (r.p != Reg::None) uses |= Bit(r.p);
        }
        for (const auto& r : e.defs) {
            if (r.p == Reg::DI && !in.ops.empty()) writesFirst = true;
            if (r.p != Reg::None) defs |= Bit(r.p);
        }
        if (readsFirst != m.readsFirst)
            Fail(name + ": the table says it " + (readsFirst ? "reads" : "does not read") +
                 " its first operand; the 8086 " + (m.readsFirst ? "does" : "does not"));
        if (writesFirst != m.writesFirst)
            Fail(name + ": the table says it " + (writesFirst ? "writes" : "does not write") +
                 " its first operand; the 8086 " + (m.writesFirst ? "does" : "does not"));
        if ((uses & m.uses) != m.uses)
            Fail(name + ": reads " + RegNames(m.uses) + " on the 8086, the table only " +
                 RegNames(uses));
        if ((defs & m.defs) != m.defs)
            Fail(name + ": writes " + RegNames(m.defs) + " on the 8086, the table only " +
                 RegNames(defs));
        FlagMask changed = m.written | m.undefined;
        if (FlagsChanged(in) != changed)
            Fail(name + ": changes " + FlagNames(changed) + " on the 8086, the table says " +
                 FlagNames(FlagsChanged(in)));
        FlagMask certain = m.countInCl ? 0 : changed;
        if (FlagsKilled(in) != certain)
            Fail(name + ": leaves no earlier value of " + FlagNames(certain) +
                 " on the 8086, the table says of " + FlagNames(FlagsKilled(in)));
        if (!m.countInCl && FactsOf(m.op).written != m.written)
            Fail(name + ": sets " + FlagNames(m.written) + " to defined values, the table says " +
                 FlagNames(FactsOf(m.op).written));
        if (FlagsRead(in) != m.read)
            Fail(name + ": reads " + FlagNames(m.read) + " on the 8086, the table says " +
                 FlagNames(FlagsRead(in)));
    }
}

// --- lengths --------------------------------------------------------------

class Scratch {
  public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "facts.XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "FAIL: cannot make a temporary folder\n";
            std::exit(1);
        }
        dir_ = pattern;
    }
    ~Scratch() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& Dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

// Assembles the source; the bytes it makes, or -1 with nasm's messages.
int Assemble(const std::string& nasm, const Scratch& scratch, const std::string& source,
             std::string& messages) {
    auto in = scratch.Dir() / "unit.asm", out = scratch.Dir() / "unit.bin",
         err = scratch.Dir() / "nasm.txt";
    std::filesystem::remove(out);
    std::ofstream(in) << "cpu 8086\nbits 16\n" << source << "sym: dw 0\n";
    std::string command = "'" + nasm + "' -f bin '" + in.string() + "' -o '" + out.string() +
                          "' 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    std::ifstream e(err);
    messages.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    if (status != 0 || !std::filesystem::exists(out)) return -1;
    return int(std::filesystem::file_size(out));
}

// One case: the instruction under test, in a function with what it needs
// around it (a filler its jump crosses, a frame for its epilogue).
struct Case {
    std::string what;
    Instr in;
    std::vector<Instr> after;  // in a second block, the jumps' target after it
    bool frame = false;        // a prologue (BP, a frame, SI and DI saved) and so an epilogue
};

Function Around(const Case& c, bool withInstr) {
    Function f;
    f.name = f.label = "f";
    f.needsFrame = c.frame;
    f.frameSize = c.frame ? 4 : 0;
    f.usedCalleeSaved = c.frame ? CalleeSavedMask : 0;
    FrameObject near, far;
    near.offset = -2;
    near.size = 2;
    far.offset = -300;
    far.size = 2;
    f.frame = {near, far};
    f.blocks = {{"L?f_0", {}}, {"L?f_1", c.after}, {"L?f_2", {}}};
    if (withInstr) f.blocks[0].instrs.push_back(c.in);
    return f;
}

Operand R(Reg r) { return Operand::P(r); }
Operand Slot(int object, int disp = 0) {
    Memory m;
    m.frame = object;
    m.disp = disp;
    return Operand::M(m);
}
Operand BaseIndex(Reg base, Reg index, int disp) {
    Memory m;
    m.base = RegRef::Phys(base);
    if (index != Reg::None) m.index = RegRef::Phys(index);
    m.disp = disp;
    return Operand::M(m);
}
Operand Global(int disp) {
    Memory m;
    m.symbol = "sym";
    m.disp = disp;
    return Operand::M(m);
}
Instr Make(Op op, std::vector<Operand> ops, bool byte = false) {
    Instr in;
    in.op = op;
    in.ops = std::move(ops);
    in.byte = byte;
    return in;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    auto add = [&](std::string what, Instr in) {
        cases.push_back({std::move(what), std::move(in), {}, false});
    };
    // the operand forms of the two-operand ops, byte and word
    struct Form2 {
        const char* what;
        Operand a, b;
        bool byte;
    };
    const std::vector<Form2> twoForms = {
        {"r16, r16", R(Reg::BX), R(Reg::SI), false},
        {"r8, r8", R(Reg::CX), R(Reg::DX), true},
        {"ax, imm16", R(Reg::AX), Operand::I(1000), false},
        {"ax, imm8", R(Reg::AX), Operand::I(-5), false},
        {"al, imm8", R(Reg::AX), Operand::I(7), true},
        {"r16, imm16", R(Reg::BX), Operand::I(-1000), false},
        {"r16, imm8", R(Reg::SI), Operand::I(100), false},
        {"r8, imm8", R(Reg::DX), Operand::I(-1), true},
        {"r16, symbol", R(Reg::BX), Operand::S("sym", 2), false},
        {"ax, symbol", R(Reg::AX), Operand::S("sym", 0), false},
        {"r16, [bp-2]", R(Reg::DX), Slot(0), false},
        {"[bp-2], r16", Slot(0), R(Reg::DX), false},
        {"[bp-300], r8", Slot(1), R(Reg::BX), true},
        {"[bp-2], imm16", Slot(0), Operand::I(4000), false},
        {"[bp-300], imm16", Slot(1), Operand::I(4000), false},
        {"[bp-300], imm8", Slot(1), Operand::I(3), false},
        {"[bp-2], imm8 byte", Slot(0), Operand::I(3), true},
        {"ax, [sym]", R(Reg::AX), Global(0), false},
        {"[sym+4], imm16", Global(4), Operand::I(-300), false},
        {"r16, [bx+si]", R(Reg::DX), BaseIndex(Reg::BX, Reg::SI, 0), false},
        {"[bx+di+200], r16", BaseIndex(Reg::BX, Reg::DI, 200), R(Reg::AX), false},
        {"[bp+si+4], imm8", Operand::M([] {
             Memory m;
             m.frame = 0;
             m.index = RegRef::Phys(Reg::SI);
             m.disp = 6;
             return m;
         }()),
         Operand::I(1), true},
        {"r16, [di]", R(Reg::CX), BaseIndex(Reg::DI, Reg::None, 0), false},
    };
    for (Op op :
         {Op::Mov, Op::Add, Op::Adc, Op::Sub, Op::Sbb, Op::And, Op::Or, Op::Xor, Op::Cmp, Op::Test})
        for (const auto& form : twoForms)
            add(std::string(FactsOf(op).name) + " " + form.what,
                Make(op, {form.a, form.b}, form.byte));
    // the one-operand ops
    struct Form1 {
        const char* what;
        Operand a;
        bool byte;
    };
    const std::vector<Form1> oneForms = {
        {"r16", R(Reg::BX), false},
        {"ax", R(Reg::AX), false},
        {"r8", R(Reg::CX), true},
        {"[bp-2]", Slot(0), false},
        {"[bp-300] byte", Slot(1), true},
        {"[bp-300]", Slot(1), false},
        {"[bx]", BaseIndex(Reg::BX, Reg::None, 0), false},
        {"[si-2]", BaseIndex(Reg::SI, Reg::None, -2), true},
        {"[sym]", Global(0), false},
    };
    for (Op op : {Op::Neg, Op::Not, Op::Inc, Op::Dec, Op::Mul, Op::IMul, Op::Div, Op::IDiv})
        for (const auto& form : oneForms) {
            Instr in = Make(op, {form.a}, form.byte);
            in.divisorNotOne = true;
            add(std::string(FactsOf(op).name) + " " + form.what, in);
            if (op == Op::IDiv) {
                in.divisorNotOne = false;
                add(std::string("idiv guarded against a divisor of 1, ") + form.what, in);
            }
        }
    for (Op op : {Op::Push, Op::Call})
        for (const auto& form : oneForms)
            if (!form.byte)
                add(std::string(FactsOf(op).name) + " " + form.what, Make(op, {form.a}));
    add("call symbol", Make(Op::Call, {Operand::S("sym", 0)}));
    for (Op op : {Op::Shl, Op::Shr, Op::Sar, Op::Rol, Op::Ror, Op::Rcl, Op::Rcr})
        for (const auto& form : oneForms)
            for (bool cl : {false, true})
                add(std::string(FactsOf(op).name) + " " + form.what + (cl ? ", cl" : ", 1"),
                    Make(op, {form.a, cl ? R(Reg::CX) : Operand::I(1)}, form.byte));
    for (Op op :
         {Op::Cbw, Op::Cwd, Op::RepMovsw, Op::RepMovsb, Op::RepStosw, Op::RepStosb, Op::Lodsb,
          Op::Lodsw, Op::Stosb, Op::Stosw, Op::MemMove, Op::LifetimeStart, Op::LifetimeEnd})
        add(FactsOf(op).name, Make(op, op == Op::LifetimeStart || op == Op::LifetimeEnd
                                           ? std::vector<Operand>{Operand::I(0)}
                                           : std::vector<Operand>{}));
    add("lea r16, [bp-2]", Make(Op::Lea, {R(Reg::BX), Slot(0)}));
    add("lea r16, [bp-300]", Make(Op::Lea, {R(Reg::BX), Slot(1)}));
    add("lea r16, [bx+si+4]", Make(Op::Lea, {R(Reg::DI), BaseIndex(Reg::BX, Reg::SI, 4)}));
    add("lea r16, [sym+2]", Make(Op::Lea, {R(Reg::SI), Global(2)}));
    for (int by : {0, 2, -2, 127, -127, 128, -128, 1000, -1000})
        add("adjust sp by " + std::to_string(by), Make(Op::AdjustSp, {Operand::I(by)}));
    // the interrupt alone, with the segments in and everything out through
    // registers, and through near and far words of the frame
    struct InterruptForm {
        const char* what;
        Operand es, ds, flags, esOut, dsOut;
    };
    const Operand none;
    const std::vector<InterruptForm> interruptForms = {
        {"alone", none, none, none, none, none},
        {"through registers", R(Reg::BX), R(Reg::CX), R(Reg::SI), R(Reg::DI), R(Reg::DX)},
        {"through the frame", Slot(1), Slot(0), Slot(1, 2), Slot(0, 2), Slot(1, 4)},
        {"ES in and out only", R(Reg::AX), none, none, Slot(1), none},
    };
    for (const auto& form : interruptForms) {
        Instr in = Make(Op::Interrupt,
                        {Operand::I(0x13), form.es, form.ds, form.flags, form.esOut, form.dsOut});
        add(std::string("int 13h, ") + form.what, in);
    }
    add("copy sp to di", Make(Op::CopySp, {R(Reg::DI)}));
    add("copy sp to [bp-300]", Make(Op::CopySp, {Slot(1)}));
    for (Reg r : {Reg::AX, Reg::CX, Reg::DX, Reg::BX})
        add(std::string("clear the high byte of ") + RegNames(Bit(r)), Make(Op::ClearHigh, {R(r)}));
    for (const auto& form : oneForms)
        if (!form.byte)
            add(std::string("set on condition ") + form.what, Make(Op::SetCc, {form.a}));
    for (Op op : {Op::IncCc, Op::DecCc})
        for (const auto& form : oneForms)
            add(std::string(FactsOf(op).name) + " " + form.what, Make(op, {form.a}, form.byte));
    add("conditional move, one pair", Make(Op::CMovCc, {R(Reg::AX), R(Reg::BX)}));
    add("conditional move, a pair already equal", Make(Op::CMovCc, {R(Reg::AX), R(Reg::AX)}));
    add("conditional move, pairs with memory",
        Make(Op::CMovCc, {R(Reg::AX), Slot(1), Slot(0), R(Reg::DX)}));
    for (Op shift : {Op::Shl, Op::Shr, Op::Sar})
        for (bool nonZero : {false, true}) {
            Instr in = Make(Op::ShiftLoop, {R(Reg::AX), R(Reg::DX), R(Reg::BX), R(Reg::SI)});
            in.shiftOp = shift;
            in.countNonZero = nonZero;
            add(std::string("shift loop of four words, ") + FactsOf(shift).name +
                    (nonZero ? "" : ", count may be 0"),
                in);
        }
    // jumps, short and across a filler too long for a short one
    for (int filler : {0, 100}) {
        std::vector<Instr> fill(size_t(filler), MakeMov(R(Reg::AX), R(Reg::BX)));
        Instr jmp = Make(Op::Jmp, {Operand::B(2)});
        Instr jcc = Make(Op::Jcc, {Operand::B(2)});
        jcc.cond = Cond::LE;
        std::string across = filler ? " across 200 bytes" : "";
        cases.push_back({"jmp" + across, jmp, fill, false});
        cases.push_back({"jcc" + across, jcc, fill, false});
    }
    // a table of one entry and one of three, through each register that may index it
    for (Reg r : {Reg::BX, Reg::SI, Reg::DI}) {
        std::string through = std::string(" through ") + RegNames(Bit(r));
        cases.push_back(
            {"table jump, one entry" + through, Make(Op::JumpTable, {R(r), Operand::B(2)}), {}});
        cases.push_back({"table jump, three entries" + through,
                         Make(Op::JumpTable, {R(r), Operand::B(1), Operand::B(2), Operand::B(1)}),
                         {}});
    }
    Instr ret = Make(Op::Ret, {});
    cases.push_back({"ret", ret, {}, false});
    cases.push_back({"ret with a frame and SI DI saved", ret, {}, true});
    return cases;
}

void CheckLengths(const std::string& nasm) {
    Scratch scratch;
    std::set<Op> covered;
    for (const Case& c : Cases()) {
        covered.insert(c.in.op);
        std::ostringstream with, without;
        int bound = 0, rest = 0;
        try {
            bound = PrintFunction(Around(c, true), with);
            rest = PrintFunction(Around(c, false), without);
        } catch (const std::exception& e) {
            Fail(c.what + ": the printer refused it: " + e.what());
            continue;
        }
        std::string messages;
        int bytes = Assemble(nasm, scratch, with.str(), messages);
        if (bytes < 0) {
            Fail(c.what + ": nasm does not assemble it under cpu 8086:\n" + with.str() + messages);
            continue;
        }
        int restBytes = Assemble(nasm, scratch, without.str(), messages);
        if (restBytes < 0) {
            Fail(c.what + ": nasm does not assemble the function without it:\n" + without.str() +
                 messages);
            continue;
        }
        int own = bytes - restBytes, ownBound = bound - rest;
        const OpFacts& facts = FactsOf(c.in.op);
        if (own > ownBound)
            Fail(c.what + ": " + std::to_string(own) + " bytes, more than the printer's bound " +
                 std::to_string(ownBound) + ":\n" + with.str());
        if (own < facts.minBytes || (facts.maxBytes && own > facts.maxBytes))
            Fail(c.what + ": " + std::to_string(own) + " bytes, outside the table's " +
                 std::to_string(facts.minBytes) + ".." +
                 (facts.maxBytes ? std::to_string(facts.maxBytes) : "any") + ":\n" + with.str());
    }
    for (size_t i = 0; i < OpCount; ++i)
        if (!covered.count(Op(i)))
            Fail(std::string(FactsOf(Op(i)).name) + ": no case assembles it");
}

}  // namespace
}  // namespace ir86

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: instruction_facts_test NASM\n";
        return 2;
    }
    ir86::CheckManualFacts();
    ir86::CheckLengths(argv[1]);
    if (ir86::failures) {
        std::cerr << ir86::failures << " facts disagree with the 8086\n";
        return 1;
    }
    std::cout << "every fact agrees with the 8086\n";
    return 0;
}
