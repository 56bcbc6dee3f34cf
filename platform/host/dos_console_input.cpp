// The DOS keyboard services of platform/dos_console.h beyond the unechoed
// read, served by the running machine.
#include "platform/dos_console.h"
#include "sim/model/dos_keyboard_input.h"
#include "sim/model/machine.h"

namespace platform::console {

uint8_t ReadKeyEcho() { return sim::dos_2101(sim::RunningMachine()); }

void ReadLine(uint8_t* buffer) { sim::dos_210a(sim::RunningMachine(), buffer); }

uint8_t KeyStatus() { return sim::dos_210b(sim::RunningMachine()); }

}  // namespace platform::console
