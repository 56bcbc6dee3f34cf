// A whole generated module: the 16-bit data layout ir86 takes, globals,
// functions that call the ones before them, the intrinsics' declarations.
#pragma once

#include <cstdint>
#include <string>

#include "tools/random_ir/module_context.h"

namespace random_ir {

// The module of a seed. With options.defined it also has an entry,
// @random_ir_main, that calls every external function with fixed
// arguments and writes a checksum of the results and of the globals
// through csmith_putchar, as hex digits and a line end, and returns 0
// (for_host.sh makes a module of it for lli on the host).
std::string WriteModule(uint64_t seed, const Options& options);

}  // namespace random_ir
