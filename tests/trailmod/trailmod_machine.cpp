#include "trailmod_machine.h"

#include <stdexcept>

#include "sim/model/environment_block.h"
#include "sim/pcsim/program_trailmod.h"
#include "trailmod/program_entry.h"

namespace trailmod_test {

std::vector<std::string> WithPath(const std::string& value) {
    return {"COMSPEC=C:\\COMMAND.COM", "PATH=" + value};
}

std::optional<std::string> TrailmodRun::InterpreterPath() const {
    std::string value;
    if (!sim::FindEntry(machine->dos.interpreter.Environment(machine->dos), "PATH", value))
        return std::nullopt;
    return value;
}

TrailmodRun Load(const TrailmodSetup& setup) {
    TrailmodRun run;
    sim::StartPrimaryInterpreter(run.Dos(), setup.environment, setup.interpreter);
    std::string error;
    if (!sim::LoadProgram(run.Dos(), pcsim::TrailmodImage(), setup.tail, setup.memory, error))
        throw std::runtime_error("load failed: " + error);
    run.Dos().standardOutput.redirected = true;
    return run;
}

void Start(TrailmodRun& run) {
    run.outcome = sim::RunProgram(*run.machine, [] { trailmod::ProgramEntry(); });
}

TrailmodRun RunTrailmod(const TrailmodSetup& setup) {
    TrailmodRun run = Load(setup);
    Start(run);
    return run;
}

}  // namespace trailmod_test
