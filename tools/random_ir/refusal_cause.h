// ir86's refusal message reduced to its cause, so that a tally groups the
// same gap met in different functions, values and operands.
#pragma once

#include <string>

namespace random_ir {

struct Cause {
    std::string text;       // e.g. "switch i64", "llvm.memset with i32 length"
    bool internal = false;  // ir86 gave up on an inconsistency of its own: a fault
};

// From one line "ir86: <function>: cannot translate: <what>". A line of
// another form is named as it stands, marked internal.
Cause RefusalCause(const std::string& line);

}  // namespace random_ir
