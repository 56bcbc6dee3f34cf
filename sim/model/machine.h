// The simulated PC: its parts as public members, so that a front end or a
// test sets it up and looks at it directly. A part that a new service needs
// is added here as one more member with its own header.
#pragma once

#include "sim/model/clock.h"
#include "sim/model/console_output.h"
#include "sim/model/dos.h"
#include "sim/model/dos_console.h"
#include "sim/model/fixed_disks.h"
#include "sim/model/keyboard.h"
#include "sim/model/printer.h"
#include "sim/model/program_run.h"
#include "sim/model/text_page.h"

namespace sim {

struct Machine {
    TextPage screen;
    ConsoleOutput console;
    Keyboard keyboard;
    DosConsoleState dosConsole;
    FixedDisks disks;
    ProgramRun run;
    Dos dos;  // memory, vectors, the interpreter, the running program's process
    Clock clock;
    Printer printer;

    // DOS standard output starts as the console, as on a machine booted
    // to the prompt; a redirection only changes where StandardOutput sends it.
    Machine() {
        dos.standardOutput.console = [this](uint8_t c) {
            console.Put(screen, c);
        };
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
};

}  // namespace sim
