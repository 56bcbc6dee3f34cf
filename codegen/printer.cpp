#include "codegen/printer.h"

#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "codegen/layout.h"

namespace ir86 {

void SimplifyBranches(Function& f) {
    BypassJumpBlocks(f);
    for (size_t b = 0; b < f.blocks.size(); ++b) {
        auto& instrs = f.blocks[b].instrs;
        // an empty block runs into the one after it
        size_t following = b + 1;
        while (following < f.blocks.size() && f.blocks[following].instrs.empty()) ++following;
        int next = int(following);
        // a conditional jump to the next block over a jump elsewhere
        size_t n = instrs.size();
        bool pair = n >= 2 && instrs[n - 1].op == Op::Jmp && instrs[n - 2].op == Op::Jcc;
        int taken = pair ? instrs[n - 2].ops[0].block : -1;
        int other = pair ? instrs[n - 1].ops[0].block : -1;
        // and where neither is next, the conditional jump the one back to
        // the nearest top (of the innermost loop, taken each time round),
        // the JMP the exit
        bool backward = pair && taken != next && other != next && other <= int(b) &&
                        (taken > int(b) || taken < other);
        if (pair && (taken == next || backward)) {
            instrs[n - 2].cond = Invert(instrs[n - 2].cond);
            instrs[n - 2].ops[0].block = other;
            instrs[n - 1].ops[0].block = taken;
        }
        if (!instrs.empty() && instrs.back().op == Op::Jmp && instrs.back().ops[0].block == next)
            instrs.pop_back();
    }
}

namespace {

// The lengths of what the printer writes that is no op of the table's.
constexpr int ShortJumpBytes = 2;        // jcc, jmp short, jcxz, loop: opcode and rel8
constexpr int PopBytes = 1;              // pop r16
constexpr int FlagInstructionBytes = 1;  // std, cld
constexpr int TableJumpBytes = 5;        // jmp [cs:r+disp16]: prefix, opcode, ModRM, disp16
constexpr int TableEntryBytes = 2;       // dw of a near address

const char* WordName(Reg r) {
    static const char* names[] = {"ax", "cx", "dx", "bx", "sp", "bp", "si", "di"};
    return names[unsigned(r)];
}
const char* ByteName(Reg r) {
    static const char* names[] = {"al", "cl", "dl", "bl"};
    if (unsigned(r) > 3) throw std::runtime_error("no byte register for a value");
    return names[unsigned(r)];
}

struct Line {
    enum Kind { Text, Label, Jcc, Jmp } kind = Text;
    std::string text;
    int size = 0;
    Cond cond = Cond::E;
    std::string target;
    bool longForm = false;
};

class Printer {
  public:
    explicit Printer(const Function& f) : f_(f) {}

    int Run(std::ostream& out) {
        lines_.push_back({Line::Label, f_.label, 0});
        Prologue();
        for (size_t b = 0; b < f_.blocks.size(); ++b) {
            block_ = int(b);
            if (b > 0) lines_.push_back({Line::Label, f_.blocks[b].label, 0});
            for (const auto& in : f_.blocks[b].instrs) Expand(in);
        }
        Relax();
        int total = 0;
        for (const auto& l : lines_) {
            switch (l.kind) {
                case Line::Label:
                    out << l.text << ":\n";
                    break;
                case Line::Text:
                    out << "\t" << l.text << "\n";
                    break;
                case Line::Jmp:
                    out << (l.longForm ? "\tjmp near " : "\tjmp short ") << l.target << "\n";
                    break;
                case Line::Jcc:
                    if (l.longForm)
                        out << "\tj" << CondName(Invert(l.cond)) << " short $+5\n\tjmp near "
                            << l.target << "\n";
                    else
                        out << "\tj" << CondName(l.cond) << " short " << l.target << "\n";
                    break;
            }
            total += l.size;
        }
        return total;
    }

  private:
    Reg Phys(const RegRef& r) const {
        Reg p = r.IsVirtual() ? f_.assignment[r.v] : r.p;
        if (p == Reg::None) throw std::runtime_error("a value without a register");
        return p;
    }
    int Disp(const Memory& m) const {
        int d = m.disp;
        if (m.frame >= 0) d += f_.frame[m.frame].offset;
        return d;
    }
    int DispBytes(const Memory& m) const {
        if (!m.symbol.empty()) return 2;
        bool hasBase = m.frame >= 0 || m.base.IsSet() || m.index.IsSet();
        if (!hasBase) return 2;
        int d = Disp(m);
        bool bpOnly = m.frame >= 0 && !m.index.IsSet();
        if (d == 0 && !bpOnly) return 0;
        return (d >= -128 && d <= 127) ? 1 : 2;
    }
    std::string MemText(const Memory& m, bool byte) const {
        std::string s = byte ? "byte [" : "word [";
        std::string sep;
        if (m.frame >= 0) {
            s += "bp";
            sep = "+";
        } else if (m.base.IsSet()) {
            s += WordName(Phys(m.base));
            sep = "+";
        }
        if (m.index.IsSet()) {
            s += sep + WordName(Phys(m.index));
            sep = "+";
        }
        if (!m.symbol.empty()) {
            s += sep + m.symbol;
            sep = "+";
        }
        int d = Disp(m);
        if (d != 0 || sep.empty()) {
            if (d < 0)
                s += std::to_string(d);
            else
                s += sep + std::to_string(d);
        }
        return s + "]";
    }
    std::string Text(const Operand& o, bool byte) const {
        switch (o.kind) {
            case Operand::Register:
                return byte ? ByteName(Phys(o.reg)) : WordName(Phys(o.reg));
            case Operand::Immediate:
                return std::to_string(byte ? int(int8_t(o.imm)) : int(int16_t(o.imm)));
            case Operand::Symbol:
                return o.imm ? o.symbol + (o.imm > 0 ? "+" : "") + std::to_string(o.imm) : o.symbol;
            case Operand::Mem:
                return MemText(o.mem, byte);
            default:
                throw std::runtime_error("bad operand");
        }
    }
    Shape ShapeOf(const Operand& o) const {
        switch (o.kind) {
            case Operand::Register:
                return {Phys(o.reg) == Reg::AX ? Shape::Accumulator : Shape::Register};
            case Operand::Immediate:
                return {o.imm >= -128 && o.imm <= 127 ? Shape::SmallImmediate : Shape::Immediate};
            case Operand::Symbol:
                return {Shape::Immediate};
            case Operand::Mem:
                return {Shape::Memory, DispBytes(o.mem)};
            default:
                return {};
        }
    }
    bool Same(const Operand& a, const Operand& b) const {
        return a.IsReg() && b.IsReg() && Phys(a.reg) == Phys(b.reg);
    }

    void Emit(std::string text, int size) { lines_.push_back({Line::Text, std::move(text), size}); }
    // Sizes are upper bounds of the encodings (nasm picks the short forms).
    void Two(Op op, const Operand& a, const Operand& b, bool byte) {
        if (a.kind == Operand::Mem && b.kind == Operand::Mem)
            throw std::runtime_error("two memory operands");
        const OpFacts& facts = FactsOf(op);
        Emit(std::string(facts.mnemonic) + " " + Text(a, byte) + ", " + Text(b, byte),
             SizeBound(facts.encoding, byte, ShapeOf(a), ShapeOf(b)));
    }
    void One(Op op, const Operand& a, bool byte) {
        const OpFacts& facts = FactsOf(op);
        Emit(std::string(facts.mnemonic) + " " + Text(a, byte),
             SizeBound(facts.encoding, byte, ShapeOf(a), {}));
    }
    void ShortJump(const std::string& mnemonic, const std::string& target) {
        Emit(mnemonic + " " + target, ShortJumpBytes);
    }
    std::string Local() { return f_.blocks[block_].label + "s" + std::to_string(local_++); }

    void AdjustSp(int by) {
        Operand sp = Operand::P(Reg::SP), amount = Operand::I(by > 0 ? by : -by);
        if (by) Two(by > 0 ? Op::Add : Op::Sub, sp, amount, false);
    }
    void Prologue() {
        if (f_.needsFrame) {
            One(Op::Push, Operand::P(Reg::BP), false);
            Two(Op::Mov, Operand::P(Reg::BP), Operand::P(Reg::SP), false);
            AdjustSp(-f_.frameSize);
        }
        for (Reg r : CalleeSaved)
            if (f_.usedCalleeSaved & Bit(r)) One(Op::Push, Operand::P(r), false);
    }
    void Epilogue() {
        for (size_t i = std::size(CalleeSaved); i-- > 0;)
            if (f_.usedCalleeSaved & Bit(CalleeSaved[i]))
                Emit(std::string("pop ") + WordName(CalleeSaved[i]), PopBytes);
        if (f_.needsFrame) {
            if (f_.frameSize) Two(Op::Mov, Operand::P(Reg::SP), Operand::P(Reg::BP), false);
            Emit("pop bp", PopBytes);
        }
        Emit("ret", FactsOf(Op::Ret).minBytes);
    }

    void Shift(Op op, const Operand& d, const Operand& count, bool byte) {
        std::string c = count.kind == Operand::Immediate ? "1" : "cl";
        if (count.kind == Operand::Immediate && count.imm != 1)
            throw std::runtime_error("shift by an immediate other than 1");
        const OpFacts& facts = FactsOf(op);
        Emit(std::string(facts.mnemonic) + " " + Text(d, byte) + ", " + c,
             SizeBound(facts.encoding, byte, ShapeOf(d), {}));
    }

    // The stack lies in the data segment: SS gives DS and ES back.
    void Interrupt(const Instr& in) {
        auto given = [&](size_t i) {
            return in.ops[i].kind != Operand::None;
        };
        auto modrm = [&](size_t i) {
            return SizeBound(Encoding::EncModrm, false, ShapeOf(in.ops[i]), {});
        };
        if (given(1)) Emit("mov es, " + Text(in.ops[1], false), modrm(1));
        if (given(2)) Emit("mov ds, " + Text(in.ops[2], false), modrm(2));
        Emit("int " + std::to_string(in.ops[0].imm), 2);
        if (given(3)) {
            Emit("pushf", 1);
            Emit("pop " + Text(in.ops[3], false), in.ops[3].IsReg() ? PopBytes : modrm(3));
        }
        if (given(4)) Emit("mov " + Text(in.ops[4], false) + ", es", modrm(4));
        if (given(5)) Emit("mov " + Text(in.ops[5], false) + ", ds", modrm(5));
        if (given(2)) {
            Emit("push ss", 1);
            Emit("pop ds", 1);
        }
        Emit("push ss", 1);
        Emit("pop es", 1);
        Emit("cld", 1);
    }

    void Expand(const Instr& in) {
        switch (in.op) {
            case Op::Mov:
                if (Same(in.ops[0], in.ops[1])) return;
                return Two(Op::Mov, in.ops[0], in.ops[1], in.byte);
            case Op::IDiv: {
                // The 8086 traps on a quotient of -32768, which a word
                // dividend sign-extended into DX:AX reaches only when divided
                // by 1; later processors do not. A divisor of 1 skips the
                // IDIV: the quotient is the dividend already in AX, the
                // remainder 0.
                if (in.divisorNotOne) return One(Op::IDiv, in.ops[0], in.byte);
                std::string divide = Local(), done = Local();
                Two(Op::Cmp, in.ops[0], Operand::I(1), in.byte);
                ShortJump("jne short", divide);
                if (in.byte)
                    Emit("xor ah, ah",
                         SizeBound(Encoding::EncAlu, true, {Shape::Register}, {Shape::Register}));
                else
                    Two(Op::Xor, Operand::P(Reg::DX), Operand::P(Reg::DX), false);
                ShortJump("jmp short", done);
                lines_.push_back({Line::Label, divide, 0});
                One(Op::IDiv, in.ops[0], in.byte);
                lines_.push_back({Line::Label, done, 0});
                return;
            }
            case Op::Lea:
                return Emit("lea " + Text(in.ops[0], false) + ", " +
                                MemText(in.ops[1].mem, false).substr(5),
                            SizeBound(Encoding::EncModrm, false, ShapeOf(in.ops[1]), {}));
            case Op::AdjustSp:
                return AdjustSp(in.ops[0].imm);
            case Op::ClearHigh: {
                static const char* high[] = {"ah", "ch", "dh", "bh"};
                return Emit(
                    std::string("mov ") + high[unsigned(Phys(in.ops[0].reg))] + ", 0",
                    SizeBound(Encoding::EncMov, true, {Shape::Register}, {Shape::SmallImmediate}));
            }
            case Op::CopySp:
                return Two(Op::CopySp, in.ops[0], Operand::P(Reg::SP), false);
            case Op::Interrupt:
                return Interrupt(in);
            case Op::MemMove: {
                // overlapping with the destination above: copy from the end
                std::string forward = Local(), done = Local();
                Operand si = Operand::P(Reg::SI), di = Operand::P(Reg::DI),
                        cx = Operand::P(Reg::CX);
                Two(Op::Cmp, di, si, false);
                ShortJump("jbe short", forward);
                Two(Op::Add, si, cx, false);
                One(Op::Dec, si, false);
                Two(Op::Add, di, cx, false);
                One(Op::Dec, di, false);
                Emit("std", FlagInstructionBytes);
                Plain(Op::RepMovsb);
                Emit("cld", FlagInstructionBytes);
                ShortJump("jmp short", done);
                lines_.push_back({Line::Label, forward, 0});
                Plain(Op::RepMovsb);
                lines_.push_back({Line::Label, done, 0});
                return;
            }
            case Op::SetCc: {
                std::string skip = Local();
                Two(Op::Mov, in.ops[0], Operand::I(0), false);
                ShortJump("j" + std::string(CondName(Invert(in.cond))) + " short", skip);
                // bounded as the ModRM form (a word register's INC takes one
                // byte less), the bound every function's layout was made with
                Emit("inc " + Text(in.ops[0], false),
                     SizeBound(Encoding::EncModrm, false, ShapeOf(in.ops[0]), {}));
                lines_.push_back({Line::Label, skip, 0});
                return;
            }
            case Op::CMovCc: {
                std::string skip = Local();
                ShortJump("j" + std::string(CondName(Invert(in.cond))) + " short", skip);
                for (size_t i = 0; i + 1 < in.ops.size(); i += 2)
                    if (!Same(in.ops[i], in.ops[i + 1]))
                        Two(Op::Mov, in.ops[i], in.ops[i + 1], in.byte);
                lines_.push_back({Line::Label, skip, 0});
                return;
            }
            case Op::IncCc:
            case Op::DecCc: {
                std::string skip = Local();
                ShortJump("j" + std::string(CondName(Invert(in.cond))) + " short", skip);
                One(in.op == Op::IncCc ? Op::Inc : Op::Dec, in.ops[0], in.byte);
                lines_.push_back({Line::Label, skip, 0});
                return;
            }
            case Op::ShiftLoop: {
                std::string done = Local(), again = Local();
                if (!in.countNonZero) ShortJump("jcxz", done);
                lines_.push_back({Line::Label, again, 0});
                const auto& w = in.ops;
                if (in.shiftOp == Op::Shl) {
                    for (size_t i = 0; i < w.size(); ++i)
                        Shift(i == 0 ? Op::Shl : Op::Rcl, w[i], Operand::I(1), false);
                } else {
                    for (size_t i = w.size(); i-- > 0;)
                        Shift(i + 1 == w.size() ? in.shiftOp : Op::Rcr, w[i], Operand::I(1), false);
                }
                ShortJump("loop", again);
                lines_.push_back({Line::Label, done, 0});
                return;
            }
            case Op::LifetimeStart:
            case Op::LifetimeEnd:
                return;
            case Op::Jmp: {
                Line l{Line::Jmp, "", FactsOf(Op::Jmp).minBytes};
                l.target = f_.blocks[in.ops[0].block].label;
                lines_.push_back(l);
                return;
            }
            case Op::Jcc: {
                Line l{Line::Jcc, "", FactsOf(Op::Jcc).minBytes};
                l.cond = in.cond;
                l.target = f_.blocks[in.ops[0].block].label;
                lines_.push_back(l);
                return;
            }
            case Op::JumpTable: {
                // the table right after the jump, read through CS: the
                // code's offsets are CS's in every memory layout
                std::string table = Local();
                Emit("jmp word [cs:" + std::string(WordName(Phys(in.ops[0].reg))) + "+" + table +
                         "]",
                     TableJumpBytes);
                lines_.push_back({Line::Label, table, 0});
                for (size_t i = 1; i < in.ops.size(); ++i)
                    Emit("dw " + f_.blocks[in.ops[i].block].label, TableEntryBytes);
                return;
            }
            case Op::Ret:
                return Epilogue();
            default:
                return Plain(in);
        }
    }
    // A machine instruction as it is, printed from its row of the table.
    void Plain(const Instr& in) {
        const OpFacts& facts = FactsOf(in.op);
        if (facts.Has(CountInCl)) return Shift(in.op, in.ops[0], in.ops[1], in.byte);
        switch (facts.encoding) {
            case Encoding::EncMov:
            case Encoding::EncAlu:
            case Encoding::EncTest:
                return Two(in.op, in.ops[0], in.ops[1], in.byte);
            case Encoding::EncModrm:
            case Encoding::EncShortReg:
            case Encoding::EncCall:
                return One(in.op, in.ops[0], in.byte);
            case Encoding::EncFixed:
                return Emit(facts.mnemonic, facts.minBytes);
            default:
                throw std::runtime_error(std::string("no printed form for ") + facts.name);
        }
    }
    void Plain(Op op) {
        Instr in;
        in.op = op;
        Plain(in);
    }

    // Conditional jumps start short and become an inverted short jump over
    // a near one while any is out of reach; sizes are upper bounds, so a
    // jump found in reach stays in reach.
    void Relax() {
        bool changed = true;
        while (changed) {
            changed = false;
            std::map<std::string, int> at;
            std::vector<int> start(lines_.size());
            int pos = 0;
            for (size_t i = 0; i < lines_.size(); ++i) {
                start[i] = pos;
                if (lines_[i].kind == Line::Label) at[lines_[i].text] = pos;
                pos += lines_[i].size;
            }
            for (size_t i = 0; i < lines_.size(); ++i) {
                Line& l = lines_[i];
                if ((l.kind != Line::Jcc && l.kind != Line::Jmp) || l.longForm) continue;
                auto it = at.find(l.target);
                if (it == at.end()) throw std::runtime_error("jump to an unknown label");
                int from = start[i] + 2;
                int distance = it->second - from;
                // sizes are upper bounds: the real distance is no longer
                if (distance < -128 || distance > 127) {
                    l.longForm = true;
                    l.size = FactsOf(l.kind == Line::Jcc ? Op::Jcc : Op::Jmp).maxBytes;
                    changed = true;
                }
            }
        }
    }

    const Function& f_;
    std::vector<Line> lines_;
    int block_ = 0;
    int local_ = 0;
};

}  // namespace

int PrintFunction(const Function& f, std::ostream& out) {
    Printer p(f);
    return p.Run(out);
}

}  // namespace ir86
