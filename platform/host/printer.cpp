// DOS printer output, served by the running machine's printer.
#include "platform/printer.h"

#include "sim/model/machine.h"

namespace platform::printer {

void WriteChar(uint8_t character) { sim::dos_2105(sim::RunningMachine(), character); }

}  // namespace platform::printer
