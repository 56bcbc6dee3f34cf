// A DOS executable file run on the emulated CPU: "run FILE.EXE [ARGS...]".
// It is loaded as DOS loads it (environment copy, memory block, PSP with the
// command tail built from ARGS as for the host programs) and served by the
// same machine, so every machine option applies unchanged.
#include <algorithm>
#include <cctype>

#include "pcsim/emulator_settings.h"
#include "pcsim/features.h"
#include "pcsim/named_files.h"
#include "sim/emulator/cpu_run.h"
#include "sim/emulator/dos_loader.h"
#include "sim/emulator/mz_executable.h"

namespace pcsim {
namespace {

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

std::string Check(Session& session) {
    if (session.arguments.empty()) return "run: which executable? (run FILE.EXE [ARGS...])";
    session.files.push_back({"run", session.arguments.front(), FileUse::Read});
    return {};
}

std::function<void()> Prepare(Session& session, std::string& error) {
    const std::string file = session.arguments.front();
    std::string read;
    if (!ReadRegularFile(file, read, error)) {
        error = "run: cannot read " + file + ": " + error;
        return nullptr;
    }
    const std::vector<uint8_t> bytes(read.begin(), read.end());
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
                                       dos.loadBlockParagraphs, entry, error)) {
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
        "",
        Check,
    };
}

}  // namespace pcsim
