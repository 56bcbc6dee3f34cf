#include "codegen/printer.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace ir86 {

void SimplifyBranches(Function& f) {
    // jumps to a block that only jumps go to its target
    size_t n = f.blocks.size();
    std::vector<int> forward(n);
    for (size_t b = 0; b < n; ++b) {
        const auto& in = f.blocks[b].instrs;
        forward[b] = in.size() == 1 && in[0].op == Op::Jmp ? in[0].ops[0].block : int(b);
    }
    auto resolve = [&](int b) {
        for (size_t guard = 0; guard < n && forward[b] != b; ++guard) b = forward[b];
        return b;
    };
    std::vector<int> references(n, 0);
    for (auto& blk : f.blocks)
        for (auto& in : blk.instrs)
            if (in.op == Op::Jmp || in.op == Op::Jcc) {
                in.ops[0].block = resolve(in.ops[0].block);
                ++references[in.ops[0].block];
            }
    auto fallsThrough = [&](size_t b) {
        const auto& in = f.blocks[b].instrs;
        return in.empty() || (in.back().op != Op::Jmp && in.back().op != Op::Ret);
    };
    for (size_t b = 1; b < n; ++b)
        if (forward[b] != int(b) && references[b] == 0 && !fallsThrough(b - 1))
            f.blocks[b].instrs.clear();
    for (size_t b = 0; b < f.blocks.size(); ++b) {
        auto& instrs = f.blocks[b].instrs;
        int next = int(b + 1);
        // a conditional jump to the next block over a jump elsewhere
        size_t n = instrs.size();
        if (n >= 2 && instrs[n - 1].op == Op::Jmp && instrs[n - 2].op == Op::Jcc &&
            instrs[n - 2].ops[0].block == next) {
            instrs[n - 2].cond = Invert(instrs[n - 2].cond);
            instrs[n - 2].ops[0].block = instrs[n - 1].ops[0].block;
            instrs[n - 1].ops[0].block = next;
        }
        if (!instrs.empty() && instrs.back().op == Op::Jmp && instrs.back().ops[0].block == next)
            instrs.pop_back();
    }
}

namespace {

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
    int Bytes(const Operand& o, bool byte) const {
        if (o.kind == Operand::Mem) return DispBytes(o.mem);
        if (o.IsConst()) return byte ? 1 : 2;
        return 0;
    }
    bool Same(const Operand& a, const Operand& b) const {
        return a.IsReg() && b.IsReg() && Phys(a.reg) == Phys(b.reg);
    }

    void Emit(std::string text, int size) { lines_.push_back({Line::Text, std::move(text), size}); }
    void Two(const char* mnemonic, const Operand& a, const Operand& b, bool byte) {
        if (a.kind == Operand::Mem && b.kind == Operand::Mem)
            throw std::runtime_error("two memory operands");
        Emit(std::string(mnemonic) + " " + Text(a, byte) + ", " + Text(b, byte),
             TwoSize(mnemonic, a, b, byte));
    }
    // An upper bound of the encoding's length (nasm picks the short forms).
    int TwoSize(const std::string& m, const Operand& a, const Operand& b, bool byte) const {
        bool accumulator = a.IsReg() && Phys(a.reg) == Reg::AX;
        if (a.IsReg() && b.IsReg()) return 2;
        if (b.kind == Operand::Immediate || b.kind == Operand::Symbol) {
            bool small = b.kind == Operand::Immediate && b.imm >= -128 && b.imm <= 127;
            int imm = byte ? 1 : 2;
            if (m == "mov") return a.IsReg() ? 1 + imm : 2 + DispBytes(a.mem) + imm;
            if (m == "test")
                return (a.IsReg() ? (accumulator ? 1 : 2) : 2 + DispBytes(a.mem)) + imm;
            int base = a.IsReg() ? 2 : 2 + DispBytes(a.mem);
            if (byte) return accumulator ? 2 : base + 1;
            if (small) return base + 1;
            return accumulator ? 3 : base + 2;
        }
        const Operand& mem = a.kind == Operand::Mem ? a : b;
        return 2 + DispBytes(mem.mem);
    }
    void One(const char* mnemonic, const Operand& a, bool byte) {
        Emit(std::string(mnemonic) + " " + Text(a, byte), 2 + Bytes(a, byte));
    }
    std::string Local() { return f_.blocks[block_].label + "s" + std::to_string(local_++); }

    void Prologue() {
        if (f_.needsFrame) {
            Emit("push bp", 1);
            Emit("mov bp, sp", 2);
            if (f_.frameSize)
                Emit("sub sp, " + std::to_string(f_.frameSize), f_.frameSize <= 127 ? 3 : 4);
        }
        if (f_.usedCalleeSaved & Bit(Reg::SI)) Emit("push si", 1);
        if (f_.usedCalleeSaved & Bit(Reg::DI)) Emit("push di", 1);
    }
    void Epilogue() {
        if (f_.usedCalleeSaved & Bit(Reg::DI)) Emit("pop di", 1);
        if (f_.usedCalleeSaved & Bit(Reg::SI)) Emit("pop si", 1);
        if (f_.needsFrame) {
            if (f_.frameSize) Emit("mov sp, bp", 2);
            Emit("pop bp", 1);
        }
        Emit("ret", 1);
    }

    static const char* Mnemonic(Op op) {
        switch (op) {
            case Op::Mov:
                return "mov";
            case Op::Add:
                return "add";
            case Op::Adc:
                return "adc";
            case Op::Sub:
                return "sub";
            case Op::Sbb:
                return "sbb";
            case Op::And:
                return "and";
            case Op::Or:
                return "or";
            case Op::Xor:
                return "xor";
            case Op::Cmp:
                return "cmp";
            case Op::Test:
                return "test";
            case Op::Neg:
                return "neg";
            case Op::Not:
                return "not";
            case Op::Inc:
                return "inc";
            case Op::Dec:
                return "dec";
            case Op::Shl:
                return "shl";
            case Op::Shr:
                return "shr";
            case Op::Sar:
                return "sar";
            case Op::Rol:
                return "rol";
            case Op::Ror:
                return "ror";
            case Op::Rcl:
                return "rcl";
            case Op::Rcr:
                return "rcr";
            case Op::Mul:
                return "mul";
            case Op::IMul:
                return "imul";
            case Op::Div:
                return "div";
            case Op::IDiv:
                return "idiv";
            default:
                return "?";
        }
    }

    void Shift(Op op, const Operand& d, const Operand& count, bool byte) {
        std::string c = count.kind == Operand::Immediate ? "1" : "cl";
        if (count.kind == Operand::Immediate && count.imm != 1)
            throw std::runtime_error("shift by an immediate other than 1");
        Emit(std::string(Mnemonic(op)) + " " + Text(d, byte) + ", " + c, 2 + Bytes(d, byte));
    }

    void Expand(const Instr& in) {
        switch (in.op) {
            case Op::Mov:
                if (Same(in.ops[0], in.ops[1])) return;
                if (in.ops[0].IsReg() && in.ops[1].kind == Operand::Immediate &&
                    in.ops[1].imm == 0 && false)
                    return;
                return Two("mov", in.ops[0], in.ops[1], in.byte);
            case Op::Add:
            case Op::Adc:
            case Op::Sub:
            case Op::Sbb:
            case Op::And:
            case Op::Or:
            case Op::Xor:
            case Op::Cmp:
            case Op::Test:
                return Two(Mnemonic(in.op), in.ops[0], in.ops[1], in.byte);
            case Op::Neg:
            case Op::Not:
            case Op::Mul:
            case Op::IMul:
            case Op::Div:
                return One(Mnemonic(in.op), in.ops[0], in.byte);
            case Op::IDiv: {
                // The 8086 traps on a quotient of -32768, which a word
                // dividend sign-extended into DX:AX reaches only when divided
                // by 1; later processors do not. A divisor of 1 skips the
                // IDIV: the quotient is the dividend already in AX, the
                // remainder 0.
                if (in.divisorNotOne) return One("idiv", in.ops[0], in.byte);
                std::string divide = Local(), done = Local();
                Two("cmp", in.ops[0], Operand::I(1), in.byte);
                Emit("jne short " + divide, 2);
                Emit(in.byte ? "xor ah, ah" : "xor dx, dx", 2);
                Emit("jmp short " + done, 2);
                lines_.push_back({Line::Label, divide, 0});
                One("idiv", in.ops[0], in.byte);
                lines_.push_back({Line::Label, done, 0});
                return;
            }
            case Op::Inc:
            case Op::Dec:
                if (in.ops[0].IsReg() && !in.byte)
                    return Emit(std::string(Mnemonic(in.op)) + " " + Text(in.ops[0], false), 1);
                return One(Mnemonic(in.op), in.ops[0], in.byte);
            case Op::Shl:
            case Op::Shr:
            case Op::Sar:
            case Op::Rol:
            case Op::Ror:
            case Op::Rcl:
            case Op::Rcr:
                return Shift(in.op, in.ops[0], in.ops[1], in.byte);
            case Op::Cbw:
                return Emit("cbw", 1);
            case Op::Cwd:
                return Emit("cwd", 1);
            case Op::Lea:
                return Emit("lea " + Text(in.ops[0], false) + ", " +
                                MemText(in.ops[1].mem, false).substr(5),
                            2 + Bytes(in.ops[1], false));
            case Op::Push:
                if (in.ops[0].IsReg()) return Emit("push " + Text(in.ops[0], false), 1);
                return One("push", in.ops[0], false);
            case Op::Call:
                if (in.ops[0].kind == Operand::Symbol)
                    return Emit("call " + Text(in.ops[0], false), 3);
                return One("call", in.ops[0], false);
            case Op::AdjustSp:
                if (in.ops[0].imm > 0)
                    return Emit("add sp, " + std::to_string(in.ops[0].imm),
                                in.ops[0].imm <= 127 ? 3 : 4);
                if (in.ops[0].imm < 0)
                    return Emit("sub sp, " + std::to_string(-in.ops[0].imm),
                                in.ops[0].imm >= -127 ? 3 : 4);
                return;
            case Op::ClearHigh: {
                static const char* high[] = {"ah", "ch", "dh", "bh"};
                return Emit(std::string("mov ") + high[unsigned(Phys(in.ops[0].reg))] + ", 0", 2);
            }
            case Op::CopySp:
                return Emit("mov " + Text(in.ops[0], false) + ", sp", 2);
            case Op::Interrupt: {
                // The stack lies in the data segment: SS gives DS and ES back.
                auto set = [&](size_t i) {
                    return in.ops[i].kind != Operand::None;
                };
                if (set(1)) Emit("mov es, " + Text(in.ops[1], false), 2 + Bytes(in.ops[1], false));
                if (set(2)) Emit("mov ds, " + Text(in.ops[2], false), 2 + Bytes(in.ops[2], false));
                Emit("int " + std::to_string(in.ops[0].imm), 2);
                if (set(3)) {
                    Emit("pushf", 1);
                    Emit("pop " + Text(in.ops[3], false), 2 + Bytes(in.ops[3], false));
                }
                if (set(4))
                    Emit("mov " + Text(in.ops[4], false) + ", es", 2 + Bytes(in.ops[4], false));
                if (set(5))
                    Emit("mov " + Text(in.ops[5], false) + ", ds", 2 + Bytes(in.ops[5], false));
                if (set(2)) {
                    Emit("push ss", 1);
                    Emit("pop ds", 1);
                }
                Emit("push ss", 1);
                Emit("pop es", 1);
                return Emit("cld", 1);
            }
            case Op::RepMovsb:
                return Emit("rep movsb", 2);
            case Op::RepStosw:
                return Emit("rep stosw", 2);
            case Op::RepStosb:
                return Emit("rep stosb", 2);
            case Op::MemMove: {
                // overlapping with the destination above: copy from the end
                std::string forward = Local(), done = Local();
                Emit("cmp di, si", 2);
                Emit("jbe short " + forward, 2);
                Emit("add si, cx", 2);
                Emit("dec si", 1);
                Emit("add di, cx", 2);
                Emit("dec di", 1);
                Emit("std", 1);
                Emit("rep movsb", 2);
                Emit("cld", 1);
                Emit("jmp short " + done, 2);
                lines_.push_back({Line::Label, forward, 0});
                Emit("rep movsb", 2);
                lines_.push_back({Line::Label, done, 0});
                return;
            }
            case Op::RepMovsw:
                return Emit("rep movsw", 2);
            case Op::SetCc: {
                std::string skip = Local();
                Two("mov", in.ops[0], Operand::I(0), false);
                Emit("j" + std::string(CondName(Invert(in.cond))) + " short " + skip, 2);
                One("inc", in.ops[0], false);
                lines_.push_back({Line::Label, skip, 0});
                return;
            }
            case Op::CMovCc: {
                std::string skip = Local();
                Emit("j" + std::string(CondName(Invert(in.cond))) + " short " + skip, 2);
                for (size_t i = 0; i + 1 < in.ops.size(); i += 2)
                    if (!Same(in.ops[i], in.ops[i + 1]))
                        Two("mov", in.ops[i], in.ops[i + 1], in.byte);
                lines_.push_back({Line::Label, skip, 0});
                return;
            }
            case Op::ShiftLoop: {
                std::string done = Local(), again = Local();
                if (!in.countNonZero) Emit("jcxz " + done, 2);
                lines_.push_back({Line::Label, again, 0});
                const auto& w = in.ops;
                if (in.shiftOp == Op::Shl) {
                    for (size_t i = 0; i < w.size(); ++i)
                        Shift(i == 0 ? Op::Shl : Op::Rcl, w[i], Operand::I(1), false);
                } else {
                    for (size_t i = w.size(); i-- > 0;)
                        Shift(i + 1 == w.size() ? in.shiftOp : Op::Rcr, w[i], Operand::I(1), false);
                }
                Emit("loop " + again, 2);
                lines_.push_back({Line::Label, done, 0});
                return;
            }
            case Op::LifetimeStart:
            case Op::LifetimeEnd:
                return;
            case Op::Jmp: {
                Line l{Line::Jmp, "", 2};
                l.target = f_.blocks[in.ops[0].block].label;
                lines_.push_back(l);
                return;
            }
            case Op::Jcc: {
                Line l{Line::Jcc, "", 2};
                l.cond = in.cond;
                l.target = f_.blocks[in.ops[0].block].label;
                lines_.push_back(l);
                return;
            }
            case Op::Ret:
                return Epilogue();
        }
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
                    l.size = l.kind == Line::Jcc ? 5 : 3;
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
