// TRAILMOD.EXE: the path utility ends the program itself.
#include "platform/dos/startup.h"
#include "trailmod/program_entry.h"

void platform::startup::RunProgram() { trailmod::ProgramEntry(); }
