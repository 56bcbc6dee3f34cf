// Instruction selection: one LLVM function to machine instructions over
// virtual registers (see README.md for the value representation).
#pragma once
#include <map>
#include <stdexcept>
#include <string>

#include "codegen/mir.h"

namespace llvm {
class Function;
class GlobalValue;
class Module;
class Value;
}  // namespace llvm

namespace ir86 {

// Thrown for any construct that has no translation we are sure of.
struct CannotTranslate : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An IR value as a refusal names it: its printed form, leading blanks gone.
std::string Printed(const llvm::Value& v);

// The assembly names of the module's symbols.
class SymbolNames {
  public:
    explicit SymbolNames(const llvm::Module& module);
    const std::string& Of(const llvm::GlobalValue* value) const;

  private:
    std::map<const llvm::GlobalValue*, std::string> names_;
};

Function SelectFunction(const llvm::Function& function, const SymbolNames& names, int number);

}  // namespace ir86
