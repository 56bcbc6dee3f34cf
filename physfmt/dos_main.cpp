// PHYSFMT.EXE: the formatter ends with return code 0 when its entry returns.
#include "physfmt/procedure/program_entry.h"
#include "platform/dos_process.h"
#include "platform/program_main.h"

void ProgramMain() {
    physfmt::ProgramEntry();
    platform::process::Exit(0);
}
