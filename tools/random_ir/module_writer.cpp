#include "tools/random_ir/module_writer.h"

#include <sstream>

#include "tools/random_ir/function_writer.h"

namespace random_ir {

namespace {

const char* const DataLayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16";
const char* const Triple = "msp430-none-unknown-elf";

Type GlobalType(RandomSource& random) {
    static const std::vector<int> Widths = {8, 16, 16, 32, 64};
    if (random.Percent(10)) return Float();
    return Int(random.Pick(Widths));
}

std::string Initializer(FunctionWriter& writer, Type type) { return writer.Constant(type).text; }

void AddGlobals(ModuleContext& module, std::ostringstream& out) {
    // a writer only for the constants' choices; its blocks are never printed
    Signature none;
    none.name = "@none";
    FunctionWriter constants(module, none);
    RandomSource& random = module.random;
    int scalars = random.Between(1, 4), arrays = random.Between(1, 3);
    for (int i = 0; i < scalars; ++i) {
        Global g{"@g" + std::to_string(i), GlobalType(random)};
        g.constant = random.Percent(20);
        module.globals.push_back(g);
        out << g.name << " = " << (random.Percent(40) ? "internal " : "")
            << (g.constant ? "constant " : "global ") << g.element.Text() << " "
            << Initializer(constants, g.element) << "\n";
    }
    static const std::vector<int> Counts = {4, 8, 16};
    for (int i = 0; i < arrays; ++i) {
        Global g{"@a" + std::to_string(i), GlobalType(random), random.Pick(Counts)};
        if (g.element.isFloat) g.element = Int(16);
        g.constant = random.Percent(20);
        module.globals.push_back(g);
        out << g.name << " = " << (random.Percent(40) ? "internal " : "")
            << (g.constant ? "constant " : "global ") << StoredType(g) << " ";
        if (random.Percent(40) && !g.constant) {
            out << "zeroinitializer\n";
            continue;
        }
        out << "[";
        for (int k = 0; k < g.count; ++k)
            out << (k ? ", " : "") << g.element.Text() << " " << Initializer(constants, g.element);
        out << "]\n";
    }
    // pointers to an element, initialised by a constant expression
    int pointers = random.Between(0, 2);
    for (int i = 0; i < pointers; ++i) {
        std::vector<Global> targets;
        for (const auto& g : module.globals)
            if (g.count > 1) targets.push_back(g);
        const Global target = random.Pick(targets);
        Global p{"@p" + std::to_string(i), target.element};
        p.pointer = true;
        p.targetConstant = target.constant;
        p.constant = random.Percent(50);
        module.globals.push_back(p);
        out << p.name << " = " << (random.Percent(40) ? "internal " : "")
            << (p.constant ? "constant " : "global ") << StoredType(p)
            << " getelementptr inbounds (" << StoredType(target) << ", " << StoredType(target)
            << "* " << target.name << ", i16 0, i16 " << random.Below(uint64_t(target.count))
            << ")\n";
    }
    if (!module.options.defined && random.Percent(50)) {
        // an address computed into a number: the data's relocation with an offset
        const Global target = random.Pick(module.globals);
        Global n{"@n0", Int(16)};
        module.globals.push_back(n);
        out << n.name << " = global i16 add (i16 ptrtoint (" << StoredType(target) << "* "
            << target.name << " to i16), i16 " << random.Between(-3, 9) << ")\n";
    }
    out << "\n";
}

Signature RandomSignature(RandomSource& random, int index, bool last) {
    Signature s;
    s.name = "@f" + std::to_string(index);
    s.internal = !last && random.Percent(40);
    s.returnsVoid = random.Percent(10);
    s.result = random.Percent(8) ? Float() : Int(RandomWidth(random));
    int count = random.Between(0, 4);
    for (int i = 0; i < count; ++i)
        s.parameters.push_back(random.Percent(8) ? Float() : Int(RandomWidth(random)));
    return s;
}

// Fixed arguments that reach the edges of every width.
std::string Argument(Type type, int round, int index) {
    static const uint64_t Patterns[] = {
        0, 1, ~uint64_t(0), 0x8000000000000000ull, 0x7FFF00FF12345678ull, 0x00000000FFFF8000ull};
    static const char* const Floats[] = {"1.500000e+00", "-2.500000e+00", "0.000000e+00",
                                         "1.000000e+02", "-7.500000e-01", "3.000000e+00"};
    int k = (round * 5 + index * 3) % 6;
    if (type.isFloat) return Floats[k];
    uint64_t v = Patterns[k];
    // the top bit of each width too, not only of i64
    if (k == 3) v = uint64_t(1) << (type.bits - 1);
    return IntegerText(v, type.bits);
}

// @random_ir_main: every external function called, the results and the
// globals folded into one i64, printed as 16 hex digits.
std::string Entry(const ModuleContext& module) {
    std::ostringstream out;
    int n = 0;
    auto name = [&] {
        return "%c" + std::to_string(n++);
    };
    std::string sum = "0";
    auto fold = [&](const std::string& value, Type type) {
        std::string wide = value;
        if (type.isFloat) {
            // NaNs may differ in their payload between soft float and the host;
            // told by the bits, since opt makes any fcmp of it one ir86 refuses
            std::string bits = name(), magnitude = name(), isNan = name(), clean = name();
            out << "  " << bits << " = bitcast float " << value << " to i32\n";
            out << "  " << magnitude << " = and i32 " << bits << ", 2147483647\n";
            out << "  " << isNan << " = icmp ugt i32 " << magnitude << ", 2139095040\n";
            out << "  " << clean << " = select i1 " << isNan << ", i32 1, i32 " << bits << "\n";
            wide = clean;
            type = Int(32);
        }
        if (type.bits < 64) {
            std::string z = name();
            out << "  " << z << " = zext " << type.Text() << " " << wide << " to i64\n";
            wide = z;
        }
        std::string m = name(), s = name();
        out << "  " << m << " = mul i64 " << sum << ", 1099511628211\n";
        out << "  " << s << " = xor i64 " << m << ", " << wide << "\n";
        sum = s;
    };
    out << "declare void @csmith_putchar(i8)\n\n";
    out << "define i16 @random_ir_main() {\n";
    for (int round = 0; round < 2; ++round) {
        for (const auto& f : module.functions) {
            if (f.internal) continue;
            std::string args;
            for (size_t i = 0; i < f.parameters.size(); ++i) {
                if (i) args += ", ";
                args += f.parameters[i].Text() + " " + Argument(f.parameters[i], round, int(i));
            }
            if (f.returnsVoid) {
                out << "  call void " << f.name << "(" << args << ")\n";
                continue;
            }
            std::string r = name();
            out << "  " << r << " = call " << f.result.Text() << " " << f.name << "(" << args
                << ")\n";
            fold(r, f.result);
        }
    }
    for (const auto& g : module.globals) {
        if (g.pointer) continue;
        for (int k = 0; k < g.count; ++k) {
            std::string v = name();
            std::string address = g.name;
            if (g.count > 1)
                address = "getelementptr inbounds (" + StoredType(g) + ", " + StoredType(g) + "* " +
                          g.name + ", i16 0, i16 " + std::to_string(k) + ")";
            out << "  " << v << " = load " << g.element.Text() << ", " << g.element.Text() << "* "
                << address << "\n";
            fold(v, g.element);
        }
    }
    for (int digit = 15; digit >= 0; --digit) {
        std::string shifted = name(), nibble = name(), small = name(), low = name(), high = name(),
                    c = name();
        out << "  " << shifted << " = lshr i64 " << sum << ", " << digit * 4 << "\n";
        out << "  " << nibble << " = trunc i64 " << shifted << " to i8\n";
        out << "  " << small << " = and i8 " << nibble << ", 15\n";
        out << "  " << low << " = icmp ult i8 " << small << ", 10\n";
        out << "  " << high << " = select i1 " << low << ", i8 48, i8 87\n";
        out << "  " << c << " = add i8 " << small << ", " << high << "\n";
        out << "  call void @csmith_putchar(i8 " << c << ")\n";
    }
    out << "  call void @csmith_putchar(i8 10)\n";
    out << "  ret i16 0\n}\n";
    return out.str();
}

}  // namespace

std::string Signature::PointerType() const {
    std::string text = (returnsVoid ? "void" : result.Text()) + " (";
    for (size_t i = 0; i < parameters.size(); ++i) text += (i ? ", " : "") + parameters[i].Text();
    return text + ")*";
}

std::string StoredType(const Global& global) {
    if (global.pointer) return global.element.Text() + "*";
    if (global.count > 1)
        return "[" + std::to_string(global.count) + " x " + global.element.Text() + "]";
    return global.element.Text();
}

std::string ElementAddress(FunctionWriter& writer, Type element, const Global** array) {
    const Global* chosen = array ? *array : nullptr;
    if (!chosen) {
        std::vector<const Global*> arrays;
        for (const auto& g : writer.module().globals)
            if (g.count > 1 && !g.pointer && g.element == element) arrays.push_back(&g);
        if (arrays.empty()) return "";
        chosen = writer.random().Pick(arrays);
    }
    const std::string stored = StoredType(*chosen);
    if (writer.random().Percent(40))
        return "getelementptr inbounds (" + stored + ", " + stored + "* " + chosen->name +
               ", i16 0, i16 " + std::to_string(writer.random().Below(uint64_t(chosen->count))) +
               ")";
    Value i = writer.Operand(Int(16));
    std::string index = writer.NewName(), address = writer.NewName();
    writer.Emit(index + " = and i16 " + i.text + ", " + std::to_string(chosen->count - 1));
    writer.Emit(address + " = getelementptr inbounds " + stored + ", " + stored + "* " +
                chosen->name + ", i16 0, i16 " + index);
    return address;
}

std::string WriteModule(uint64_t seed, const Options& options) {
    RandomSource random(seed);
    ModuleContext module{random, options, {}, {}, {}};
    std::ostringstream out;
    out << "; random_ir seed " << seed << (options.defined ? " (defined)" : "") << "\n";
    out << "target datalayout = \"" << DataLayout << "\"\n";
    out << "target triple = \"" << Triple << "\"\n\n";
    AddGlobals(module, out);
    int functions = random.Between(1, 5);
    std::vector<Signature> signatures;
    for (int i = 0; i < functions; ++i) {
        signatures.push_back(RandomSignature(random, i, i == functions - 1));
        Signature& s = signatures.back();
        // a function whose address is taken: called through a pointer, and
        // by the external convention even when internal
        if (random.Percent(25)) {
            s.pointer = "@fp" + std::to_string(i);
            out << s.pointer << " = " << (random.Percent(50) ? "internal constant " : "global ")
                << s.PointerType() << " " << s.name << "\n";
        }
    }
    out << "\n";
    for (const auto& s : signatures) {
        FunctionWriter writer(module, s);
        out << writer.Write() << "\n";
        module.functions.push_back(s);
    }
    if (options.defined) out << Entry(module) << "\n";
    for (const auto& d : module.declarations) out << d << "\n";
    return out.str();
}

}  // namespace random_ir
