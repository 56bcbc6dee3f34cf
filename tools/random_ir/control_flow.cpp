// The shapes of control flow: a two-armed branch, a counted loop and a
// switch, each merging its values with phis, nested to a small depth.
#include <set>

#include "tools/random_ir/function_writer.h"

namespace random_ir {

namespace {

Type MergedType(RandomSource& random) {
    if (random.Percent(8)) return Float();
    return Int(RandomWidth(random));
}

struct Incoming {
    std::string value;
    std::string label;
};

void Phi(FunctionWriter& writer, Type type, const std::vector<Incoming>& incoming) {
    std::string name = writer.NewName();
    std::string line = name + " = phi " + type.Text() + " ";
    for (size_t i = 0; i < incoming.size(); ++i) {
        if (i) line += ", ";
        line += "[ " + incoming[i].value + ", %" + incoming[i].label + " ]";
    }
    writer.Emit(line);
    writer.Define({name, type});
}

// One arm: its own statements, then the value it hands to the merge.
Incoming Arm(FunctionWriter& writer, int depth, const std::string& label, const std::string& merge,
             Type type) {
    size_t mark = writer.Mark();
    writer.StartBlock(label);
    writer.Region(depth + 1, writer.random().Between(0, 3));
    Incoming in{writer.Operand(type).text, writer.CurrentLabel()};
    writer.Emit("br label %" + merge);
    writer.Release(mark);
    return in;
}

}  // namespace

void IfElse(FunctionWriter& writer, int depth) {
    Value condition = writer.Operand(Int(1));
    std::string then = writer.NewLabel("then"), otherwise = writer.NewLabel("else"),
                merge = writer.NewLabel("merge");
    writer.Emit("br i1 " + condition.text + ", label %" + then + ", label %" + otherwise);
    Type type = MergedType(writer.random());
    Incoming a = Arm(writer, depth, then, merge, type);
    Incoming b = Arm(writer, depth, otherwise, merge, type);
    writer.StartBlock(merge);
    Phi(writer, type, {a, b});
}

// A counter from 0 to a bound (constant, or a masked value that keeps the
// trip count small) and an accumulator carried around the back edge.
void Loop(FunctionWriter& writer, int depth) {
    RandomSource& random = writer.random();
    static const std::vector<int> CounterWidths = {8, 16, 16, 32};
    Type counter = Int(random.Pick(CounterWidths));
    Type carried = MergedType(random);
    const std::string ct = counter.Text(), at = carried.Text();
    std::string bound;
    if (random.Percent(60)) {
        bound = std::to_string(random.Between(1, 6));
    } else {
        Value v = writer.Operand(counter);
        bound = writer.NewName();
        writer.Emit(bound + " = and " + ct + " " + v.text + ", 7");
    }
    Value start = writer.Operand(carried);
    std::string before = writer.CurrentLabel();
    std::string head = writer.NewLabel("loop"), exit = writer.NewLabel("exit");
    std::string index = writer.NewName(), next = writer.NewName(), accumulator = writer.NewName(),
                nextAccumulator = writer.NewName(), again = writer.NewName();
    writer.Emit("br label %" + head);
    size_t mark = writer.Mark();
    writer.StartBlock(head);
    writer.Define({index, counter});
    writer.Define({accumulator, carried});
    writer.Region(depth + 1, random.Between(1, 4));
    Value step = writer.Operand(carried);
    static const std::vector<std::string> IntegerOps = {"add", "xor", "mul", "sub", "or"};
    static const std::vector<std::string> FloatOps = {"fadd", "fmul", "fsub"};
    std::string op = random.Pick(carried.isFloat ? FloatOps : IntegerOps);
    if (carried.bits == 1 && !carried.isFloat) op = "xor";
    writer.Emit(nextAccumulator + " = " + op + " " + at + " " + accumulator + ", " + step.text);
    writer.Emit(next + " = add " + ct + " " + index + ", 1");
    writer.Emit(again + " = icmp ult " + ct + " " + next + ", " + bound);
    writer.Emit("br i1 " + again + ", label %" + head + ", label %" + exit);
    std::string latch = writer.CurrentLabel();
    writer.EmitAtTop(head, accumulator + " = phi " + at + " [ " + start.text + ", %" + before +
                               " ], [ " + nextAccumulator + ", %" + latch + " ]");
    writer.EmitAtTop(
        head, index + " = phi " + ct + " [ 0, %" + before + " ], [ " + next + ", %" + latch + " ]");
    writer.Release(mark);
    writer.StartBlock(exit);
    writer.Define({nextAccumulator, carried});
}

// A switch on a value of any legal width (an odd one now and then), with
// cases near zero and anywhere in the width's range.
void Switch(FunctionWriter& writer, int depth) {
    RandomSource& random = writer.random();
    int width = RandomWidth(random);
    if (!writer.Defined() && random.Percent(5)) width = random.Between(2, 40);
    Type selectorType = Int(width);
    Value selector = writer.Operand(selectorType);
    int cases = random.Between(1, width < 3 ? 1 << (width - 1) : 6);
    std::set<std::string> seen;
    std::vector<std::string> values;
    while (int(values.size()) < cases) {
        uint64_t v = random.Percent(60) ? random.Below(8) : random.Next();
        std::string text = IntegerText(v, width);
        if (seen.insert(text).second) values.push_back(text);
    }
    std::string merge = writer.NewLabel("merge"), fallback = writer.NewLabel("default");
    std::vector<std::string> labels;
    std::string line =
        "switch " + selectorType.Text() + " " + selector.text + ", label %" + fallback + " [";
    for (const auto& v : values) {
        labels.push_back(writer.NewLabel("case"));
        line += " " + selectorType.Text() + " " + v + ", label %" + labels.back();
    }
    writer.Emit(line + " ]");
    Type type = MergedType(random);
    std::vector<Incoming> incoming;
    for (const auto& l : labels) incoming.push_back(Arm(writer, depth, l, merge, type));
    incoming.push_back(Arm(writer, depth, fallback, merge, type));
    writer.StartBlock(merge);
    Phi(writer, type, incoming);
}

}  // namespace random_ir
