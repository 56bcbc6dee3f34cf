// DOS process services: either way the program ends goes back to the runner.
#include "platform/dos_process.h"

#include "sim/model/machine.h"

namespace platform::process {

void Exit(uint8_t code) { sim::EndProgram(sim::RunningMachine(), sim::RunEnd::Exited, code); }

// Interrupt 20h leaves no exit code; DOS reports 0 for it.
void Terminate() { sim::EndProgram(sim::RunningMachine(), sim::RunEnd::Exited, 0); }

}  // namespace platform::process
