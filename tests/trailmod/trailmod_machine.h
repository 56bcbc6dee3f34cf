// A simulated PC with the primary interpreter started and TRAILMOD loaded
// from it, its standard output captured, for tests that look at what the
// program and the interpreter did: the host build, or a DOS executable on
// the emulated CPU against the same model.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/emulator/dos_loader.h"
#include "sim/model/machine.h"

namespace trailmod_test {

// Which build runs: the host build (no executable), or a TRAILMOD.EXE on
// the emulated CPU taken for `processor` (86 for the 8086 build).
struct TrailmodBuild {
    std::string executable;
    uint16_t processor = 386;
    // What a failure names the build by.
    std::string Name() const { return executable.empty() ? "host build" : executable; }
};

struct TrailmodSetup {
    std::vector<std::string> environment = {"COMSPEC=C:\\COMMAND.COM"};
    std::string tail;  // as DOS stores it, with its leading blank
    std::optional<uint16_t> memory;
    sim::InterpreterConfig interpreter;
    TrailmodBuild build;
};

// The builds a table runs on: the host build, the shipped 8086 build's
// TRAILMOD.EXE and the g++ cross-check build's.
std::vector<TrailmodBuild> Builds();

// The environment with COMSPEC and one PATH entry.
std::vector<std::string> WithPath(const std::string& value);

struct TrailmodRun {
    std::unique_ptr<sim::Machine> machine = std::make_unique<sim::Machine>();
    sim::RunOutcome outcome;
    TrailmodBuild build;
    sim::emulator::EntryState entry;

    sim::Dos& Dos() { return machine->dos; }
    const std::string& Output() const { return machine->dos.standardOutput.captured; }
    int ExitCode() const { return outcome.returnCode; }
    // The interpreter's first PATH entry; nullopt when it has none.
    std::optional<std::string> InterpreterPath() const;
};

// Boots and loads without running, for tests that change memory first.
TrailmodRun Load(const TrailmodSetup& setup);
void Start(TrailmodRun& run);
// Load and Start in one.
TrailmodRun RunTrailmod(const TrailmodSetup& setup);

}  // namespace trailmod_test
