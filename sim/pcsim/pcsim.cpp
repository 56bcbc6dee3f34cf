#include "sim/pcsim/pcsim.h"

#include <cstdio>

#include "sim/pcsim/command_line.h"
#include "sim/pcsim/features.h"
#include "sim/pcsim/terminal.h"

namespace pcsim {
namespace {

void Say(const std::string& message) {
    if (message.empty()) return;
    std::fprintf(stderr, "pcsim: %s\n", message.c_str());
}

int StatusOf(const sim::RunOutcome& outcome) {
    switch (outcome.end) {
        case sim::RunEnd::Returned:
        case sim::RunEnd::Exited:
        case sim::RunEnd::Break:
            return outcome.return_code;
        case sim::RunEnd::KeysUsedUp:
            return kStatusKeysUsedUp;
        case sim::RunEnd::MachineFault:
            return kStatusMachineFault;
    }
    return kStatusMachineFault;
}

}  // namespace

int Run(const std::vector<std::string>& words) {
    std::vector<Feature> features = Features();
    CommandLine line = ParseCommandLine(words, features);
    if (line.help) {
        std::fputs(UsageText(features).c_str(), stdout);
        return 0;
    }
    if (!line.error.empty()) {
        Say(line.error);
        std::fputs(UsageText(features).c_str(), stderr);
        return kStatusUsage;
    }

    const Program* program = line.program;
    Session session;
    session.program = std::string(program->name);
    session.arguments = line.arguments;
    session.standard_output = std::string(program->standard_output);

    // A failed step ends the run before the program starts; the results are
    // still written, so that every end leaves its files.
    sim::RunOutcome outcome;
    int status = 0;
    std::string message;
    bool terminal_failed = false;
    for (Feature& feature : features) {
        if (!feature.prepare) continue;
        StepResult result = feature.prepare(session);
        if (result.status != 0) {
            status = result.status;
            message = result.message;
            break;
        }
    }
    std::function<void()> entry;
    if (status == 0) {
        std::string error;
        entry = program->prepare(session, error);
        if (!entry) {
            status = kStatusUsage;
            message = error.empty() ? "the program cannot start" : error;
        }
    }
    if (status == 0) {
        if (session.batch) {
            session.started = true;
            outcome = sim::RunProgram(session.machine, entry);
        } else {
            std::string error;
            session.started = RunInTerminal(session, entry, outcome, error);
            if (!session.started) {
                status = kStatusUsage;
                message = error;
                terminal_failed = true;
            }
        }
        if (status == 0) {
            status = StatusOf(outcome);
            if (outcome.end == sim::RunEnd::KeysUsedUp)
                message = "the keys of --keys are used up: " + outcome.message;
            else if (outcome.end == sim::RunEnd::MachineFault)
                message = "machine fault: " + outcome.message;
        }
    }
    Say(message);
    if (status == kStatusUsage && !terminal_failed) std::fputs(UsageText(features).c_str(), stderr);

    for (Feature& feature : features) {
        if (!feature.finish) continue;
        StepResult result = feature.finish(session, outcome);
        if (result.status != 0) {
            Say(result.message);
            status = kStatusMachineFault;
        }
    }
    return status;
}

}  // namespace pcsim
