#include "tools/random_ir/refusal_cause.h"

#include <regex>
#include <set>

namespace random_ir {

namespace {

const std::string Marker = ": cannot translate: ";
// ir86 says where a computation in double stands in a message of its own
const std::string DoubleMarker = ": cannot translate double";

// The messages ir86 writes for a module part rather than an instruction.
Cause Special(const std::string& what) {
    if (what == "its initializer") return {"global initializer"};
    if (what == "its use") return {"global use"};
    if (what == "its arguments") return {"function arguments"};
    return {};
}

bool LooksLikeIr(const std::string& what) {
    // an instruction with a result, one without, or a value (an argument, a
    // constant) with its type
    static const std::regex Ir(
        R"(^(%[-\w.$]+ = |((tail|musttail|notail) )?call |(store|br|switch|ret|unreachable|fence|)"
        R"(resume|indirectbr|invoke|callbr|atomicrmw|cmpxchg) |)"
        R"((i[0-9]+\b|<|\{|\[|(float|double|half|bfloat|fp128|x86_fp80|ppc_fp128|ptr|void)\b)))");
    return std::regex_search(what, Ir);
}

// The first integer width other than the legal ones, as "i24".
std::string OddWidth(const std::string& what) {
    static const std::regex Width(R"((^|[ (<{\[,*])i([0-9]+)\b)");
    for (auto it = std::sregex_iterator(what.begin(), what.end(), Width);
         it != std::sregex_iterator(); ++it) {
        int bits = std::stoi((*it)[2]);
        if (bits != 1 && bits != 8 && bits != 16 && bits != 32 && bits != 64)
            return "i" + std::to_string(bits);
    }
    return "";
}

}  // namespace

Cause RefusalCause(const std::string& line) {
    if (line.rfind("ir86: ", 0) == 0 && line.find(DoubleMarker) != std::string::npos)
        return {"double"};
    size_t at = line.find(Marker);
    if (line.rfind("ir86: ", 0) != 0 || at == std::string::npos) return {line, true};
    std::string what = line.substr(at + Marker.size());
    if (Cause c = Special(what); !c.text.empty()) return c;
    // a constant expression, printed as the instruction it became
    const std::string expression = "<badref> = ";
    if (what.rfind(expression, 0) == 0) {
        Cause c = RefusalCause(line.substr(0, at + Marker.size()) +
                               "%e = " + what.substr(expression.size()));
        if (!c.internal) c.text = "constant expression: " + c.text;
        return c;
    }
    if (!LooksLikeIr(what)) return {"internal: " + what, true};

    static const std::regex Intrinsic(R"(@llvm\.([a-z0-9_.]+)\()");
    static const std::regex Memory(R"(^(memset|memcpy|memmove)\..*\.(i[0-9]+)$)");
    std::smatch m;
    if (what.find(" asm ") != std::string::npos) return {"inline assembly"};
    if (what.find(" x ") != std::string::npos && what.find('<') != std::string::npos)
        return {"vector"};
    // a width ir86 has no registers for, wherever it stands, comes first
    if (std::string odd = OddWidth(what); !odd.empty()) {
        int bits = std::stoi(odd.substr(1));
        return {(bits > 64 ? "wide integer " : "odd width ") + odd};
    }
    if (std::regex_search(what, m, Intrinsic)) {
        std::string name = m[1];
        std::smatch mm;
        if (std::regex_match(name, mm, Memory))
            return {"llvm." + std::string(mm[1]) + " with " + std::string(mm[2]) + " length"};
        return {"llvm." + name};
    }
    static const std::regex OtherFloat(R"(\b(double|half|bfloat|fp128|x86_fp80|ppc_fp128)\b)");
    if (std::regex_search(what, m, OtherFloat)) return {std::string(m[1])};
    static const std::regex Argument(R"(^([^ ]+) %[-\w.$]+$)");
    if (std::regex_match(what, m, Argument)) return {"argument of type " + std::string(m[1])};
    static const std::regex Constant(R"(^(i[0-9]+|float|ptr|[{\[].*[}\]]) [^%]*$)");
    if (std::regex_match(what, m, Constant)) return {"constant of type " + std::string(m[1])};

    // the opcode and the first type after it, the flags skipped
    static const std::regex Assigned(R"(^%[-\w.$]+ = (.*)$)");
    std::string rest = std::regex_match(what, m, Assigned) ? std::string(m[1]) : what;
    static const std::set<std::string> Flags = {
        "volatile", "nsw",      "nuw", "exact",   "inbounds", "fast",     "nnan",   "ninf",  "nsz",
        "arcp",     "contract", "afn", "reassoc", "tail",     "musttail", "notail", "atomic"};
    static const std::regex Word(R"([^ ,]+)");
    std::string opcode, type;
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), Word);
         it != std::sregex_iterator(); ++it) {
        std::string w = it->str();
        if (opcode.empty()) {
            opcode = w;
            continue;
        }
        if (Flags.count(w)) continue;
        type = w;
        break;
    }
    if (opcode == "fcmp" || opcode == "icmp") return {opcode + " " + type};
    static const std::set<std::string> Casts = {"trunc",  "zext",    "sext",     "fptoui",
                                                "fptosi", "uitofp",  "sitofp",   "fptrunc",
                                                "fpext",  "bitcast", "ptrtoint", "inttoptr"};
    static const std::regex Target(R"( to ([^ ,]+))");
    if (Casts.count(opcode) && std::regex_search(rest, m, Target))
        return {opcode + " " + type + " to " + std::string(m[1])};
    if (opcode == "alloca") {
        static const std::regex Variable(R"(, i[0-9]+ %)");
        return {std::regex_search(rest, Variable) ? "alloca of a variable size"
                                                  : "alloca outside the entry block"};
    }
    if (opcode == "call") {
        // an indirect or plain call: the result's type is the story
        return {"call returning " + type};
    }
    return {opcode + (type.empty() ? "" : " " + type)};
}

}  // namespace random_ir
