#include "tools/random_ir/function_writer.h"

#include <sstream>

namespace random_ir {

namespace {

const std::vector<std::string> FloatConstants = {
    "0.000000e+00",  "1.000000e+00", "-1.000000e+00", "2.500000e+00",       "5.000000e-01",
    "-3.750000e+00", "1.000000e+02", "6.553600e+04",  "0x3FB99999A0000000", "-0.000000e+00"};

}  // namespace

std::string IntegerText(uint64_t value, int bits) {
    if (bits == 1) return (value & 1) ? "true" : "false";
    if (bits < 64) {
        value &= (uint64_t(1) << bits) - 1;
        if (value >> (bits - 1)) return std::to_string(int64_t(value) - (int64_t(1) << bits));
    }
    return std::to_string(int64_t(value));
}

int RandomWidth(RandomSource& random) {
    static const std::vector<int> Widths = {1, 8, 8, 16, 16, 16, 16, 32, 32, 64};
    return random.Pick(Widths);
}

FunctionWriter::FunctionWriter(ModuleContext& module, const Signature& signature)
    : module_(module), signature_(signature) {
    blocks_.push_back({"entry", {}});
}

std::string FunctionWriter::NewName() { return "%v" + std::to_string(names_++); }

std::string FunctionWriter::NewLabel(const std::string& kind) {
    return kind + std::to_string(labels_++);
}

void FunctionWriter::Emit(const std::string& line) { blocks_[current_].lines.push_back(line); }

void FunctionWriter::StartBlock(const std::string& label) {
    blocks_.push_back({label, {}});
    current_ = blocks_.size() - 1;
}

void FunctionWriter::EmitAtTop(const std::string& label, const std::string& line) {
    for (auto& b : blocks_)
        if (b.label == label) b.lines.insert(b.lines.begin(), line);
}

Value FunctionWriter::Constant(Type type) {
    if (type.isFloat) return {random().Pick(FloatConstants), type};
    uint64_t v;
    switch (random().Below(4)) {
        case 0:
            v = random().Below(4);
            break;
        case 1:
            v = uint64_t(-int64_t(random().Below(3)) - 1);
            break;
        case 2:
            v = uint64_t(1) << random().Below(uint64_t(type.bits));
            break;
        default:
            v = random().Next();
    }
    return {IntegerText(v, type.bits), type};
}

Value FunctionWriter::Operand(Type type) {
    std::vector<const Value*> same, other;
    for (const auto& v : pool_) (v.type == type ? same : other).push_back(&v);
    int roll = int(random().Below(100));
    if (!same.empty() && roll < 60) return *random().Pick(same);
    if (computeDepth_ < 2 && roll < 80) return Compute(type);
    if (!other.empty() && roll < 92) return Convert(*random().Pick(other), type);
    return Constant(type);
}

Value FunctionWriter::ConvertedOperand(Type from, Type to) {
    Value source = Operand(from);
    ++computeDepth_;
    Value v = Convert(source, to);
    --computeDepth_;
    pool_.pop_back();  // Compute defines it
    return v;
}

Value FunctionWriter::Convert(const Value& value, Type to) {
    const Type from = value.type;
    if (from == to) return value;
    std::string name = NewName();
    if (!from.isFloat && !to.isFloat) {
        std::string op = to.bits < from.bits ? "trunc" : random().Percent(50) ? "zext" : "sext";
        Emit(name + " = " + op + " " + from.Text() + " " + value.text + " to " + to.Text());
    } else if (from.isFloat && to.isFloat) {
        Emit(name + " = " + (to.bits > from.bits ? "fpext " : "fptrunc ") + from.Text() + " " +
             value.text + " to " + to.Text());
    } else if (!from.isFloat) {
        Emit(name + " = " + (random().Percent(50) ? "sitofp " : "uitofp ") + from.Text() + " " +
             value.text + " to " + to.Text());
    } else {
        bool isSigned = random().Percent(50);
        std::string source = value.text;
        if (Defined() || random().Percent(70)) {
            // out of range is poison: keep the value where every width holds it
            std::string limit = to.bits == 1   ? "1.000000e+00"
                                : to.bits <= 8 ? "1.000000e+02"
                                               : "1.000000e+04";
            std::string low = isSigned ? "-" + limit : "-1.000000e+00";
            std::string lo = NewName(), hi = NewName(), ok = NewName(), safe = NewName();
            Emit(lo + " = fcmp ogt " + from.Text() + " " + source + ", " + low);
            Emit(hi + " = fcmp olt " + from.Text() + " " + source + ", " + limit);
            Emit(ok + " = and i1 " + lo + ", " + hi);
            Emit(safe + " = select i1 " + ok + ", " + from.Text() + " " + source + ", " +
                 from.Text() + " 0.000000e+00");
            source = safe;
        }
        Emit(name + " = " + (isSigned ? "fptosi " : "fptoui ") + from.Text() + " " + source +
             " to " + to.Text());
    }
    Value result{name, to};
    Define(result);
    return result;
}

Value FunctionWriter::SafeDivisor(Type type) {
    Value v = Operand(type);
    std::string one = NewName(), positive = NewName();
    Emit(one + " = or " + type.Text() + " " + v.text + ", 1");
    Emit(positive + " = and " + type.Text() + " " + one + ", " +
         IntegerText((uint64_t(1) << (type.bits - 1)) - 1, type.bits));
    return {positive, type};
}

Value FunctionWriter::SafeShiftCount(Type type) {
    if (random().Percent(50)) return {std::to_string(random().Below(uint64_t(type.bits))), type};
    Value v = Operand(type);
    std::string count = NewName();
    if (type.bits & (type.bits - 1)) {
        Emit(count + " = urem " + type.Text() + " " + v.text + ", " + std::to_string(type.bits));
    } else {
        Emit(count + " = and " + type.Text() + " " + v.text + ", " + std::to_string(type.bits - 1));
    }
    return {count, type};
}

Value FunctionWriter::Compute(Type type) {
    ++computeDepth_;
    Value v = type.isFloat ? ComputeFloat(type) : ComputeInteger(type);
    --computeDepth_;
    Define(v);
    return v;
}

Value FunctionWriter::ComputeInteger(Type type) {
    const std::string t = type.Text();
    const int w = type.bits;
    int roll = int(random().Below(100));
    if (w == 1 && roll < 35) {
        static const std::vector<std::string> Predicates = {"eq",  "ne",  "ult", "ule", "ugt",
                                                            "uge", "slt", "sle", "sgt", "sge"};
        Type compared = Int(RandomWidth(random()));
        Value a = Operand(compared), b = Operand(compared);
        std::string name = NewName();
        Emit(name + " = icmp " + random().Pick(Predicates) + " " + compared.Text() + " " + a.text +
             ", " + b.text);
        return {name, type};
    }
    if (w == 1 && roll < 45) {
        Type compared = Defined() || random().Percent(85) ? Float() : Double();
        static const std::vector<std::string> Predicates = {
            "false", "oeq", "ogt", "oge", "olt", "ole", "one", "ord",
            "ueq",   "ugt", "uge", "ult", "ule", "une", "uno", "true"};
        Value a = Operand(compared), b = Operand(compared);
        std::string name = NewName();
        Emit(name + " = fcmp " + random().Pick(Predicates) + " " + compared.Text() + " " + a.text +
             ", " + b.text);
        return {name, type};
    }
    if (roll < 40) {
        static const std::vector<std::string> Ops = {"add", "sub", "mul", "and", "or", "xor"};
        Value a = Operand(type), b = Operand(type);
        std::string name = NewName();
        Emit(name + " = " + random().Pick(Ops) + " " + t + " " + a.text + ", " + b.text);
        return {name, type};
    }
    if (roll < 50 && w > 1) {
        static const std::vector<std::string> Ops = {"shl", "lshr", "ashr"};
        Value a = Operand(type);
        Value n = SafeShiftCount(type);
        std::string name = NewName();
        Emit(name + " = " + random().Pick(Ops) + " " + t + " " + a.text + ", " + n.text);
        return {name, type};
    }
    if (roll < 56 && w > 1) {
        static const std::vector<std::string> Ops = {"udiv", "urem", "sdiv", "srem"};
        Value a = Operand(type);
        Value d = SafeDivisor(type);
        std::string name = NewName();
        Emit(name + " = " + random().Pick(Ops) + " " + t + " " + a.text + ", " + d.text);
        return {name, type};
    }
    if (roll < 63) {
        Value c = Operand(Int(1));
        Value a = Operand(type), b = Operand(type);
        std::string name = NewName();
        Emit(name + " = select i1 " + c.text + ", " + t + " " + a.text + ", " + t + " " + b.text);
        return {name, type};
    }
    if (roll < 80) return IntrinsicCall(*this, type);
    if (roll < 88) return Load(type);
    if (roll < 91 && w > 2) return OddWidthDetour(type);
    if (roll < 94 && w == 16 && !Defined() && !module_.globals.empty()) {
        // a global's address as a number, folded into the arithmetic
        const Global& g = random().Pick(module_.globals);
        std::string name = NewName();
        Emit(name + " = add i16 " + Operand(type).text + ", ptrtoint (" + StoredType(g) + "* " +
             g.name + " to i16)");
        return {name, type};
    }
    Type from = random().Percent(20) ? Float() : Int(RandomWidth(random()));
    if (from == type) from = Int(w == 16 ? 32 : 16);
    return ConvertedOperand(from, type);
}

// A narrow value of a width the 8086 has no register for, as the optimizer
// makes one out of masks and shifts: truncated, worked on, widened back.
Value FunctionWriter::OddWidthDetour(Type type) {
    int odd;
    do odd = random().Between(2, type.bits - 1);
    while (odd == 8 || odd == 16 || odd == 32);
    Type narrow = Int(odd);
    std::string t = NewName(), u = NewName(), r = NewName();
    Emit(t + " = trunc " + type.Text() + " " + Operand(type).text + " to " + narrow.Text());
    static const std::vector<std::string> Ops = {"add", "mul", "xor", "lshr", "ashr", "shl"};
    std::string op = random().Pick(Ops);
    std::string right = (op == "lshr" || op == "ashr" || op == "shl")
                            ? std::to_string(random().Below(uint64_t(odd)))
                            : IntegerText(random().Next(), odd);
    Emit(u + " = " + op + " " + narrow.Text() + " " + t + ", " + right);
    Emit(r + " = " + (random().Percent(50) ? "zext " : "sext ") + narrow.Text() + " " + u + " to " +
         type.Text());
    return {r, type};
}

Value FunctionWriter::ComputeFloat(Type type) {
    const std::string t = type.Text();
    int roll = int(random().Below(100));
    std::string name = roll < 70 ? NewName() : "";
    if (roll < 50) {
        static const std::vector<std::string> Ops = {"fadd", "fsub", "fmul", "fdiv"};
        Value a = Operand(type), b = Operand(type);
        Emit(name + " = " + random().Pick(Ops) + " " + t + " " + a.text + ", " + b.text);
    } else if (roll < 60) {
        Emit(name + " = fneg " + t + " " + Operand(type).text);
    } else if (roll < 70) {
        Value c = Operand(Int(1));
        Value a = Operand(type), b = Operand(type);
        Emit(name + " = select i1 " + c.text + ", " + t + " " + a.text + ", " + t + " " + b.text);
    } else if (roll < 80) {
        Value v = Load(type);
        return v;
    } else {
        Type from = Int(RandomWidth(random()));
        if (!Defined() && random().Percent(10)) from = type.bits == 32 ? Double() : Float();
        return ConvertedOperand(from, type);
    }
    return {name, type};
}

Value FunctionWriter::Load(Type type) {
    std::vector<const Global*> scalars, pointers;
    for (const auto& g : module_.globals) {
        if (g.element != type) continue;
        (g.pointer ? pointers : scalars).push_back(&g);
    }
    int roll = int(random().Below(100));
    std::string address;
    if (!pointers.empty() && roll < 25) {
        const Global& g = *random().Pick(pointers);
        address = NewName();
        Emit(address + " = load " + type.Text() + "*, " + type.Text() + "** " + g.name);
    } else if (roll < 60) {
        address = ElementAddress(*this, type, nullptr);
    }
    if (address.empty()) {
        std::vector<const Global*> plain;
        for (auto* g : scalars)
            if (g->count == 1) plain.push_back(g);
        if (plain.empty()) return Constant(type);
        address = random().Pick(plain)->name;
    }
    std::string name = NewName();
    Emit(name + " = load " + std::string(random().Percent(10) ? "volatile " : "") + type.Text() +
         ", " + type.Text() + "* " + address);
    return {name, type};
}

void FunctionWriter::Store() {
    std::vector<const Global*> targets;
    for (const auto& g : module_.globals)
        if (g.pointer ? !g.targetConstant : !g.constant) targets.push_back(&g);
    if (targets.empty()) return;
    const Global& g = *random().Pick(targets);
    std::string address;
    if (g.pointer) {
        address = NewName();
        Emit(address + " = load " + g.element.Text() + "*, " + g.element.Text() + "** " + g.name);
    } else if (g.count > 1) {
        const Global* array = &g;
        address = ElementAddress(*this, g.element, &array);
    } else {
        address = g.name;
    }
    Value v = Operand(g.element);
    Emit("store " + std::string(random().Percent(10) ? "volatile " : "") + g.element.Text() + " " +
         v.text + ", " + g.element.Text() + "* " + address);
}

bool FunctionWriter::Call() {
    if (module_.functions.empty()) return false;
    const Signature& callee = random().Pick(module_.functions);
    std::string args;
    for (const auto& p : callee.parameters) {
        if (!args.empty()) args += ", ";
        args += p.Text() + " " + Operand(p).text;
    }
    std::string target = callee.name;
    if (!callee.pointer.empty() && random().Percent(60)) {
        target = NewName();
        Emit(target + " = load " + callee.PointerType() + ", " + callee.PointerType() + "* " +
             callee.pointer);
    }
    if (callee.returnsVoid) {
        Emit("call void " + target + "(" + args + ")");
        return true;
    }
    std::string name = NewName();
    Emit(name + " = call " + callee.result.Text() + " " + target + "(" + args + ")");
    Define({name, callee.result});
    return true;
}

void FunctionWriter::Statement(int depth) {
    int roll = int(random().Below(100));
    if (depth < 3 && roll < 10) return IfElse(*this, depth);
    if (depth < 3 && roll < 17) return Loop(*this, depth);
    if (depth < 3 && roll < 24) return Switch(*this, depth);
    if (roll < 36) return Store();
    if (roll < 44 && Call()) return;
    if (roll < 50) return MemoryIntrinsic(*this);
    Type type = random().Percent(8) ? Float() : Int(RandomWidth(random()));
    if (!Defined() && random().Percent(2)) type = Double();
    Compute(type);
}

void FunctionWriter::Region(int depth, int statements) {
    for (int i = 0; i < statements; ++i) Statement(depth);
}

std::string FunctionWriter::Write() {
    std::string parameters;
    for (size_t i = 0; i < signature_.parameters.size(); ++i) {
        Type p = signature_.parameters[i];
        std::string name = "%a" + std::to_string(i);
        if (i) parameters += ", ";
        parameters += p.Text() + " " + name;
        Define({name, p});
    }
    Region(0, random().Between(3, 12));
    if (signature_.returnsVoid) {
        Emit("ret void");
    } else {
        Value r = Operand(signature_.result);
        Emit("ret " + signature_.result.Text() + " " + r.text);
    }
    std::ostringstream out;
    out << "define " << (signature_.internal ? "internal " : "")
        << (signature_.returnsVoid ? "void" : signature_.result.Text()) << " " << signature_.name
        << "(" << parameters << ") {\n";
    for (size_t i = 0; i < blocks_.size(); ++i) {
        out << blocks_[i].label << ":\n";
        for (const auto& line : blocks_[i].lines) out << "  " << line << "\n";
    }
    out << "}\n";
    return out.str();
}

}  // namespace random_ir
