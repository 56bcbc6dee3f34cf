#include "pcsim/pcsim.h"

#include <cstdio>

#include "pcsim/command_line.h"
#include "pcsim/features.h"
#include "pcsim/named_files.h"
#include "pcsim/terminal.h"

namespace pcsim {
namespace {

void Say(const std::string& message) {
    if (message.empty()) return;
    std::fprintf(stderr, "pcsim: %s\n", message.c_str());
}

// One line saying what is wrong, one saying where to look: the whole help
// would bury the first.
int UsageError(const std::string& message) {
    Say(message);
    std::fputs("usage: pcsim [OPTION...] PROGRAM [ARGUMENT...]; see pcsim --help\n", stderr);
    return StatusUsage;
}

int Refused(const StepResult& result) {
    if (result.status == StatusUsage) return UsageError(result.message);
    Say(result.message);
    return result.status;
}

int StatusOf(const sim::RunOutcome& outcome) {
    switch (outcome.end) {
        case sim::RunEnd::Returned:
        case sim::RunEnd::Exited:
        case sim::RunEnd::Break:
            return outcome.returnCode;
        case sim::RunEnd::KeysUsedUp:
            return StatusKeysUsedUp;
        case sim::RunEnd::MachineFault:
            return StatusMachineFault;
    }
    return StatusMachineFault;
}

// Everything the command line asks for is checked here, before a file is
// opened for writing, created or locked.
StepResult CheckRun(std::vector<Feature>& features, const Program& program, Session& session) {
    for (Feature& feature : features) {
        if (!feature.check) continue;
        StepResult result = feature.check(session);
        if (result.status != 0) return result;
    }
    if (program.check) {
        std::string error = program.check(session);
        if (!error.empty()) return StepResult::Usage(error);
    }
    StepResult files = CheckNamedFiles(session.files);
    if (files.status != 0) return files;
    for (Feature& feature : features) {
        if (!feature.read) continue;
        StepResult result = feature.read(session);
        if (result.status != 0) return result;
    }
    // A DOS executable run from a script has no terminal to wait in: it
    // runs as a command-line program does, its output on pcsim's own.
    if (!session.batch && program.name == "run" && !HaveTerminal()) {
        session.batch = true;
        if (session.standardOutput.empty()) session.standardOutput = "-";
    }
    if (!session.batch) {
        std::string error;
        if (!TerminalCanShowThePage(error)) return StepResult::Usage(error);
    }
    return StepResult::Ok();
}

}  // namespace

int CheckOnly(const std::vector<std::string>& words, std::string& message) {
    std::vector<Feature> features = Features();
    CommandLine line = ParseCommandLine(words, features);
    if (line.help) return 0;
    if (!line.error.empty()) {
        message = line.error;
        return StatusUsage;
    }
    Session session;
    session.program = std::string(line.program->name);
    session.arguments = line.arguments;
    session.standardOutput = std::string(line.program->standardOutput);
    StepResult checked = CheckRun(features, *line.program, session);
    message = checked.message;
    return checked.status;
}

int Run(const std::vector<std::string>& words) {
    std::vector<Feature> features = Features();
    CommandLine line = ParseCommandLine(words, features);
    if (line.help) {
        std::fputs(UsageText(features).c_str(), stdout);
        return 0;
    }
    if (!line.error.empty()) return UsageError(line.error);

    const Program* program = line.program;
    Session session;
    session.program = std::string(program->name);
    session.arguments = line.arguments;
    session.standardOutput = std::string(program->standardOutput);

    StepResult checked = CheckRun(features, *program, session);
    if (checked.status != 0) return Refused(checked);

    // From here on files are made and locked: a refusal takes back what the
    // steps before it made.
    auto abandon = [&](const StepResult& result) {
        for (Feature& feature : features)
            if (feature.abandon) feature.abandon(session);
        return Refused(result);
    };
    for (Feature& feature : features) {
        if (!feature.prepare) continue;
        StepResult result = feature.prepare(session);
        if (result.status != 0) return abandon(result);
    }
    std::string error;
    std::function<void()> entry = program->prepare(session, error);
    if (!entry)
        return abandon(StepResult::Usage(error.empty() ? "the program cannot start" : error));

    sim::RunOutcome outcome;
    if (session.batch) {
        outcome = sim::RunProgram(session.machine, entry);
    } else if (!RunInTerminal(session, entry, outcome, error)) {
        for (Feature& feature : features)
            if (feature.abandon) feature.abandon(session);
        Say(error);
        return StatusUsage;
    }
    session.started = true;

    int status = StatusOf(outcome);
    if (outcome.end == sim::RunEnd::KeysUsedUp)
        Say(session.keysGiven ? "the keys of --keys are used up: " + outcome.message
                              : "the program waits for a key, and no keys were given (--keys "
                                "types them for a run without a terminal)");
    else if (outcome.end == sim::RunEnd::MachineFault)
        Say("machine fault: " + outcome.message);

    for (Feature& feature : features) {
        if (!feature.finish) continue;
        StepResult result = feature.finish(session, outcome);
        if (result.status != 0) {
            Say(result.message);
            status = StatusMachineFault;
        }
    }
    return status;
}

}  // namespace pcsim
