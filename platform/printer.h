// DOS printer output (int 21h).
#pragma once
#include <stdint.h>

namespace platform::printer {

// Function 05h: one character (DL) to the standard printer. Printer faults
// are DOS's affair; DOS checks for break.
void WriteChar(uint8_t character);

}  // namespace platform::printer
