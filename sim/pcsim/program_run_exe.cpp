// A DOS executable file run on the emulated CPU: "run FILE.EXE [ARGS...]".
// It is loaded as DOS loads it (environment copy, memory block, PSP with the
// command tail built from ARGS as for the host programs) and served by the
// same machine, so every machine option applies unchanged.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "sim/emulator/cpu_run.h"
#include "sim/emulator/dos_loader.h"
#include "sim/emulator/mz_executable.h"
#include "sim/pcsim/emulator_settings.h"
#include "sim/pcsim/features.h"

namespace pcsim {
namespace {

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

std::function<void()> Prepare(Session& session, std::string& error) {
    if (session.arguments.empty()) {
        error = "run: which executable? (run FILE.EXE [ARGS...])";
        return nullptr;
    }
    const std::string file = session.arguments.front();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "run: cannot read " + file;
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    sim::emulator::MzExecutable executable;
    if (!sim::emulator::ParseMzExecutable(bytes, executable, error)) {
        error = "run: " + file + ": " + error;
        return nullptr;
    }
    const std::string tail = sim::CommandTail(
        std::vector<std::string>(session.arguments.begin() + 1, session.arguments.end()));

    const std::string name = BaseName(file);
    sim::Dos& dos = session.machine.dos;
    sim::emulator::EntryState entry;
    if (!sim::emulator::LoadExecutable(dos, executable, "C:\\" + name, tail,
                                       dos.load_block_paragraphs, entry, error)) {
        error = "run: " + file + ": " + error;
        return nullptr;
    }
    sim::Machine* machine = &session.machine;
    return [machine, entry] {
        EmulatorSettings& settings = CurrentEmulatorSettings();
        sim::emulator::RunOnCpu(*machine, entry, settings.limits, &settings.statistics);
    };
}

}  // namespace

Program RunExeProgram() {
    return Program{
        "run",
        "run FILE.EXE [ARGS...]",
        "a DOS executable on the emulated 386 (the real PHYSFMT.EXE, TRAILMOD.EXE)",
        Prepare,
    };
}

}  // namespace pcsim
