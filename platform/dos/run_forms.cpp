// FORMS.EXE: the form demonstration ends with return code 0 when its entry returns.
#include "forms/program_entry.h"
#include "platform/dos/startup.h"
#include "platform/dos_process.h"

void platform::startup::RunProgram() {
    forms::ProgramEntry();
    platform::process::Exit(0);
}
