// One generated function: its blocks as text, the values each point can
// use (scoped, so that a value defined in one arm of a branch is not used
// after the merge) and the instructions that make new ones.
#pragma once

#include <string>
#include <vector>

#include "tools/random_ir/module_context.h"

namespace random_ir {

struct Value {
    std::string text;  // a name, a constant or a constant expression
    Type type;
};

class FunctionWriter {
  public:
    FunctionWriter(ModuleContext& module, const Signature& signature);
    // The whole definition, from "define" to the closing brace.
    std::string Write();

    // Building blocks for the instruction and control-flow parts.
    ModuleContext& module() { return module_; }
    RandomSource& random() { return module_.random; }
    bool Defined() const { return module_.options.defined; }
    std::string NewName();
    std::string NewLabel(const std::string& kind);
    void Emit(const std::string& line);
    // Starts a block; later lines go there.
    void StartBlock(const std::string& label);
    const std::string& CurrentLabel() const { return blocks_[current_].label; }
    // Puts a line (a phi) at the top of an earlier block.
    void EmitAtTop(const std::string& label, const std::string& line);
    void Define(const Value& value) { pool_.push_back(value); }
    // The values defined after a mark are forgotten at the matching release.
    size_t Mark() const { return pool_.size(); }
    void Release(size_t mark) { pool_.resize(mark); }

    // A value of the type: one already there, one converted from another
    // width, a constant, or a new instruction.
    Value Operand(Type type);
    // A new value of the type from one random instruction (or a few).
    Value Compute(Type type);
    Value Constant(Type type);
    // An integer value that is never zero and, read as signed, never
    // negative: a divisor without undefined cases.
    Value SafeDivisor(Type type);
    // A shift count below the width.
    Value SafeShiftCount(Type type);
    Value Convert(const Value& value, Type to);
    // An operand of type `from` converted to `to`, for the value Compute is
    // making (so the pool does not keep it).
    Value ConvertedOperand(Type from, Type to);

    // One statement of the body: an instruction, a store, a call, or (while
    // depth allows) a branch, a loop or a switch.
    void Statement(int depth);
    void Region(int depth, int statements);

  private:
    struct Block {
        std::string label;
        std::vector<std::string> lines;
    };
    Value ComputeInteger(Type type);
    Value ComputeFloat(Type type);
    Value OddWidthDetour(Type type);
    Value Load(Type type);
    void Store();
    bool Call();

    ModuleContext& module_;
    const Signature& signature_;
    std::vector<Block> blocks_;
    size_t current_ = 0;
    std::vector<Value> pool_;
    int names_ = 0;
    int labels_ = 0;
    int computeDepth_ = 0;
};

// Parts kept in files of their own; each adds its value to the pool.
Value IntrinsicCall(FunctionWriter& writer, Type type);
void MemoryIntrinsic(FunctionWriter& writer);
void IfElse(FunctionWriter& writer, int depth);
void Loop(FunctionWriter& writer, int depth);
void Switch(FunctionWriter& writer, int depth);
// The address of an element of a global array, in bounds; empty when the
// module has no array of that element type.
std::string ElementAddress(FunctionWriter& writer, Type element, const Global** array);

}  // namespace random_ir
