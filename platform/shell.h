// The resident command interpreter's entry for executing a command line.
#pragma once
#include <stdint.h>

namespace platform::shell {

// Interrupt 2Eh with DS:SI at `countByte`: a count byte (not counting the
// carriage return), the command text and 0Dh. The interpreter may return
// with every register changed, SS:SP included, so around the interrupt DS
// and BP are pushed and SS and SP are stored in two words that the code
// segment addresses (the only register the return brings back); after it SS
// and then SP are loaded from them with interrupts off (an 8086 holds them
// off for one instruction after a load of SS, an early 8088 does not), BP
// and DS are popped, ES is set to DS and the direction flag is cleared, as
// the compiled code around the call expects.
void ExecuteCommandLine(const uint8_t* countByte);

}  // namespace platform::shell
