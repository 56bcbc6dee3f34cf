#include "trailmod_machine.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "pcsim/program_trailmod.h"
#include "sim/emulator/cpu_run.h"
#include "sim/emulator/mz_executable.h"
#include "sim/model/environment_block.h"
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

std::vector<TrailmodBuild> Builds() {
    return {{},
            {std::string(DOS_DIR) + "/TRAILMOD.EXE", 86},
            {std::string(DOS386_DIR) + "/TRAILMOD.EXE"}};
}

TrailmodRun Load(const TrailmodSetup& setup) {
    TrailmodRun run;
    run.build = setup.build;
    sim::StartPrimaryInterpreter(run.Dos(), setup.environment, setup.interpreter);
    std::string error;
    if (setup.build.executable.empty()) {
        if (!sim::LoadProgram(run.Dos(), pcsim::TrailmodImage(), setup.tail, setup.memory, error))
            throw std::runtime_error("load failed: " + error);
    } else {
        std::ifstream in(setup.build.executable, std::ios::binary);
        const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
        sim::emulator::MzExecutable exe;
        if (!sim::emulator::ParseMzExecutable(file, exe, error) ||
            !sim::emulator::LoadExecutable(run.Dos(), exe, "C:\\TRAILMOD.EXE", setup.tail,
                                           setup.memory, run.entry, error))
            throw std::runtime_error(setup.build.executable + ": load failed: " + error);
    }
    run.Dos().standardOutput.redirected = true;
    return run;
}

void Start(TrailmodRun& run) {
    if (run.build.executable.empty()) {
        run.outcome = sim::RunProgram(*run.machine, [] { trailmod::ProgramEntry(); });
        return;
    }
    sim::emulator::CpuRunLimits limits;
    limits.processor = run.build.processor;
    run.outcome = sim::RunProgram(*run.machine, [&run, &limits] {
        sim::emulator::RunOnCpu(*run.machine, run.entry, limits);
    });
}

TrailmodRun RunTrailmod(const TrailmodSetup& setup) {
    TrailmodRun run = Load(setup);
    Start(run);
    return run;
}

}  // namespace trailmod_test
