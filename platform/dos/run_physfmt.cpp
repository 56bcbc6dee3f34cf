// PHYSFMT.EXE: the formatter ends with return code 0 when its entry returns.
#include "physfmt/procedure/program_entry.h"
#include "platform/dos/startup.h"
#include "platform/dos_process.h"

void platform::startup::RunProgram() {
    physfmt::ProgramEntry();
    platform::process::Exit(0);
}
