// A constant that stands for a global's address plus a constant offset, as
// both the code (an immediate or memory operand) and the data (a `dw` of a
// pointer) write it.
#pragma once
#include <stdint.h>

#include <string>

#include "codegen/isel.h"

namespace llvm {
class Constant;
class DataLayout;
}  // namespace llvm

namespace ir86 {

// Looks through pointer casts, constant-index GEPs and a number added to or
// subtracted from an address as a 16-bit integer, down to a global: its
// assembly name and the byte offset from it; or down to a number cast to a
// pointer: no name, the number as the offset. False for any other constant.
bool SymbolOffset(const llvm::Constant* constant, const SymbolNames& names,
                  const llvm::DataLayout& layout, std::string& symbol, int64_t& offset);

}  // namespace ir86
