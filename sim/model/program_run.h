// Running one program of the system on a machine, and the ways it can end.
// The system's code has no destructors and is built without exceptions, so
// the ends that come from inside it (DOS 4Ch, the break key, a script that
// ran out of keys, a machine fault) leave it by longjmp back to RunProgram.
// Model code on the way from a service to EndProgram must hold no objects
// with destructors on its stack.
#pragma once
#include <stdint.h>

#include <csetjmp>
#include <functional>
#include <string>

namespace sim {

struct Machine;

enum class RunEnd {
    Returned,     // the program entry returned: return code 0
    Exited,       // DOS 4Ch with a return code
    Break,        // the break key seen by DOS: return code 0
    KeysUsedUp,   // a key was wanted and none will come
    MachineFault  // the machine cannot go on (message says why)
};

struct RunOutcome {
    RunEnd end = RunEnd::Returned;
    uint8_t returnCode = 0;
    std::string message;
};

// The state of the run in progress; one per machine.
struct ProgramRun {
    bool active = false;
    std::jmp_buf resume;
    RunOutcome outcome;
};

// Runs `entry` with `machine` as the running machine and reports how it ended.
RunOutcome RunProgram(Machine& machine, const std::function<void()>& entry);

// The machine whose program is running; the host platform forwards to it.
// Calling it outside RunProgram is a programming error and aborts.
Machine& RunningMachine();

// Ends the running program of `machine` (back to its RunProgram).
[[noreturn]] void EndProgram(Machine& machine, RunEnd end, uint8_t returnCode,
                             const char* message = "");

}  // namespace sim
