// DOS process services: the end of the program goes back to the runner.
#include "platform/dos_process.h"

#include "sim/model/machine.h"

namespace platform::process {

void Exit(uint8_t code) { sim::EndProgram(sim::RunningMachine(), sim::RunEnd::Exited, code); }

}  // namespace platform::process
