// DOS console services, served by the running machine.
#include "platform/dos_console.h"

#include "sim/model/machine.h"

namespace platform::console {

void WriteChar(uint8_t character) { sim::dos_2102(sim::RunningMachine(), character); }

void PrintText(const char* text) {
    sim::dos_2109(sim::RunningMachine(), reinterpret_cast<const uint8_t*>(text));
}

uint8_t ReadKeyNoEcho() { return sim::dos_2108(sim::RunningMachine()); }

}  // namespace platform::console
