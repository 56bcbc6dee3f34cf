// The intrinsic calls: the integer ones the optimizer forms from C (min and
// max, abs, rotates, saturation, overflow checks, byte and bit counts) and
// the memory ones with every length type.
#include <algorithm>

#include "tools/random_ir/function_writer.h"

namespace random_ir {

namespace {

std::string Declare(FunctionWriter& writer, const std::string& declaration) {
    writer.module().declarations.insert(declaration);
    return declaration;
}

}  // namespace

Value IntrinsicCall(FunctionWriter& writer, Type type) {
    RandomSource& random = writer.random();
    const std::string t = type.Text();
    const int w = type.bits;
    std::string name = writer.NewName();
    auto binary = [&](const std::string& base) {
        std::string callee = "@llvm." + base + "." + t;
        Declare(writer, "declare " + t + " " + callee + "(" + t + ", " + t + ")");
        Value a = writer.Operand(type), b = writer.Operand(type);
        writer.Emit(name + " = call " + t + " " + callee + "(" + t + " " + a.text + ", " + t + " " +
                    b.text + ")");
    };
    auto unary = [&](const std::string& base, const std::string& flag) {
        std::string callee = "@llvm." + base + "." + t;
        Declare(writer,
                "declare " + t + " " + callee + "(" + t + (flag.empty() ? "" : ", i1") + ")");
        Value a = writer.Operand(type);
        writer.Emit(name + " = call " + t + " " + callee + "(" + t + " " + a.text +
                    (flag.empty() ? "" : ", i1 " + flag) + ")");
    };
    // a poison result where a flag allows it only when the module may have one
    std::string poisonFlag = !writer.Defined() && random.Percent(30) ? "true" : "false";
    switch (random.Below(9)) {
        case 0: {
            static const std::vector<std::string> Kinds = {"smin", "smax", "umin", "umax"};
            binary(random.Pick(Kinds));
            break;
        }
        case 1:
            unary("abs", poisonFlag);
            break;
        case 2: {
            std::string callee =
                std::string("@llvm.") + (random.Percent(50) ? "fshl." : "fshr.") + t;
            Declare(writer, "declare " + t + " " + callee + "(" + t + ", " + t + ", " + t + ")");
            Value a = writer.Operand(type);
            Value b = random.Percent(50) ? a : writer.Operand(type);
            Value n = random.Percent(50) ? writer.Constant(type) : writer.Operand(type);
            writer.Emit(name + " = call " + t + " " + callee + "(" + t + " " + a.text + ", " + t +
                        " " + b.text + ", " + t + " " + n.text + ")");
            break;
        }
        case 3: {
            static const std::vector<std::string> Kinds = {"uadd.sat", "usub.sat", "sadd.sat",
                                                           "ssub.sat"};
            binary(random.Pick(Kinds));
            break;
        }
        case 4: {
            static const std::vector<std::string> Kinds = {"sadd", "uadd", "ssub",
                                                           "usub", "smul", "umul"};
            std::string callee = "@llvm." + random.Pick(Kinds) + ".with.overflow." + t;
            std::string pair = "{" + t + ", i1}";
            Declare(writer, "declare " + pair + " " + callee + "(" + t + ", " + t + ")");
            Value a = writer.Operand(type), b = writer.Operand(type);
            std::string both = writer.NewName(), flag = writer.NewName();
            writer.Emit(both + " = call " + pair + " " + callee + "(" + t + " " + a.text + ", " +
                        t + " " + b.text + ")");
            writer.Emit(name + " = extractvalue " + pair + " " + both + ", 0");
            writer.Emit(flag + " = extractvalue " + pair + " " + both + ", 1");
            writer.Define({flag, Int(1)});
            break;
        }
        case 5:
            if (w % 16 == 0) {
                unary("bswap", "");
            } else {
                unary("bitreverse", "");
            }
            break;
        case 6:
            unary("ctpop", "");
            break;
        case 7:
            unary(random.Percent(50) ? "ctlz" : "cttz", poisonFlag);
            break;
        default: {
            if (w < 2) {
                unary("ctpop", "");
                break;
            }
            static const std::vector<std::string> Kinds = {"ushl.sat", "sshl.sat"};
            std::string callee = "@llvm." + random.Pick(Kinds) + "." + t;
            Declare(writer, "declare " + t + " " + callee + "(" + t + ", " + t + ")");
            Value a = writer.Operand(type);
            Value n = writer.SafeShiftCount(type);
            writer.Emit(name + " = call " + t + " " + callee + "(" + t + " " + a.text + ", " + t +
                        " " + n.text + ")");
        }
    }
    return {name, type};
}

// memset, memcpy or memmove on a global array, in bounds, with a length of
// i16, i32 or i64 (constant or masked); memcpy between two arrays only, as
// an overlapping memcpy is undefined.
void MemoryIntrinsic(FunctionWriter& writer) {
    RandomSource& random = writer.random();
    std::vector<const Global*> arrays;
    for (const auto& g : writer.module().globals)
        if (g.count > 1 && !g.constant && !g.pointer) arrays.push_back(&g);
    if (arrays.empty()) return;
    const Global& dst = *random.Pick(arrays);
    const int elementBytes = dst.element.bits / 8;
    const int bytes = dst.count * elementBytes;
    static const std::vector<int> LengthWidths = {16, 16, 32, 64};
    Type lengthType = Int(random.Pick(LengthWidths));
    const std::string lt = lengthType.Text();
    auto address = [&](const Global& g, int offsetBytes) {
        std::string array = StoredType(g);
        return "bitcast (" + g.element.Text() + "* getelementptr inbounds (" + array + ", " +
               array + "* " + g.name + ", i16 0, i16 " +
               std::to_string(offsetBytes / (g.element.bits / 8)) + ") to i8*)";
    };
    int kind = int(random.Below(3));
    const Global* src = nullptr;
    if (kind == 1) {
        std::vector<const Global*> others;
        for (const auto& g : writer.module().globals)
            if (g.count > 1 && !g.pointer && g.name != dst.name) others.push_back(&g);
        if (others.empty())
            kind = 2;
        else
            src = random.Pick(others);
    }
    if (kind == 2) src = &dst;
    int limit = bytes;
    if (src) limit = std::min(limit, src->count * (src->element.bits / 8));
    // offsets in whole elements of both arrays
    int step = std::max(elementBytes, src ? src->element.bits / 8 : 1);
    if (limit < step) return;
    int dstOffset = step * int(random.Below(uint64_t(limit / step)));
    int srcOffset = src ? step * int(random.Below(uint64_t(limit / step))) : 0;
    int room = limit - std::max(dstOffset, srcOffset);
    std::string length;
    if (room > 7 && random.Percent(30)) {
        Value v = writer.Operand(lengthType);
        length = writer.NewName();
        writer.Emit(length + " = and " + lt + " " + v.text + ", 7");
    } else {
        length = std::to_string(random.Below(uint64_t(room + 1)));
    }
    std::string isVolatile = random.Percent(10) ? "true" : "false";
    if (kind == 0) {
        std::string callee = "@llvm.memset.p0i8." + lt;
        Declare(writer, "declare void " + callee + "(i8*, i8, " + lt + ", i1)");
        Value v = writer.Operand(Int(8));
        writer.Emit("call void " + callee + "(i8* " + address(dst, dstOffset) + ", i8 " + v.text +
                    ", " + lt + " " + length + ", i1 " + isVolatile + ")");
        return;
    }
    std::string callee =
        std::string("@llvm.") + (kind == 1 ? "memcpy" : "memmove") + ".p0i8.p0i8." + lt;
    Declare(writer, "declare void " + callee + "(i8*, i8*, " + lt + ", i1)");
    writer.Emit("call void " + callee + "(i8* " + address(dst, dstOffset) + ", i8* " +
                address(*src, srcOffset) + ", " + lt + " " + length + ", i1 " + isVolatile + ")");
}

}  // namespace random_ir
