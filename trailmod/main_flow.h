// The program's main flow: exactly one word, +dir or -dir, else the usage
// text and exit code 1.
#pragma once

#include "trailmod/command_tail.h"

namespace trailmod {

void RunMainFlow(ArgumentWords& words);

// The usage text, then exit code 1.
[[noreturn]] void ShowUsage();

}  // namespace trailmod
