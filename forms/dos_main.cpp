// FORMS.EXE: the form demonstration ends with return code 0 when its entry returns.
#include "forms/program_entry.h"
#include "platform/dos_process.h"
#include "platform/program_main.h"

void ProgramMain() {
    forms::ProgramEntry();
    platform::process::Exit(0);
}
