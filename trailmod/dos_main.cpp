// TRAILMOD.EXE: the path utility ends the program itself.
#include "platform/program_main.h"
#include "trailmod/program_entry.h"

void ProgramMain() { trailmod::ProgramEntry(); }
