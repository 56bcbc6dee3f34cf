// DOS process services (int 21h): how a program ends.
#pragma once
#include <stdint.h>

namespace platform::process {

// Function 4Ch: ends the program with the given exit code.
[[noreturn]] void Exit(uint8_t code);

}  // namespace platform::process
