#include "sim/model/program_run.h"

#include <cstdio>
#include <cstdlib>

#include "sim/model/machine.h"

namespace sim {
namespace {
Machine* running = nullptr;
}

RunOutcome RunProgram(Machine& machine, const std::function<void()>& entry) {
    Machine* previous = running;
    running = &machine;
    machine.run.active = true;
    machine.run.outcome = RunOutcome{};
    if (setjmp(machine.run.resume) == 0) entry();
    machine.run.active = false;
    running = previous;
    return machine.run.outcome;
}

Machine& RunningMachine() {
    if (!running) {
        std::fputs("sim: a platform service was called with no program running\n", stderr);
        std::abort();
    }
    return *running;
}

void EndProgram(Machine& machine, RunEnd end, uint8_t returnCode, const char* message) {
    if (!machine.run.active) {
        std::fputs("sim: a program end outside a program run\n", stderr);
        std::abort();
    }
    machine.run.outcome.end = end;
    machine.run.outcome.returnCode = returnCode;
    machine.run.outcome.message = message;
    std::longjmp(machine.run.resume, 1);
}

}  // namespace sim
