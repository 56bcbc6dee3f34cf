// One run of pcsim: the program chosen with its arguments, the machine it
// runs on, and the pieces that make up the front end. Options belong to
// features: each feature brings its own option table, sets the machine up
// before the run and writes its results after every end of it.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/model/machine.h"

namespace pcsim {

// pcsim's own exit statuses; a program's return codes stay below them.
constexpr int kStatusUsage = 64;
constexpr int kStatusKeysUsedUp = 65;
constexpr int kStatusMachineFault = 66;

struct Session {
    std::string program;
    std::vector<std::string> arguments;  // everything after the program's name
    sim::Machine machine;
    // Keys come from a script (no terminal); set by the option that gives it.
    bool batch = false;
    // The program's entry was run: a refused run ends without it, and then
    // leaves nothing it created behind.
    bool started = false;
    // Where the program's DOS standard output goes: empty for the console,
    // "-" for pcsim's own standard output, otherwise a file.
    std::string standard_output;
};

struct Option {
    std::string_view name;        // "--drives"
    std::string_view value_name;  // "N"; empty for an option without a value
    std::string_view help;
    // Takes the option's value; returns an error text, empty when accepted.
    std::function<std::string(std::string_view value)> apply;
};

// What a feature's step reports: fine, or a failure with the status to end
// with and a message for standard error.
struct StepResult {
    int status = 0;  // 0 = fine
    std::string message;
    static StepResult Ok() { return {}; }
    static StepResult Usage(std::string m) { return {kStatusUsage, std::move(m)}; }
    static StepResult Fault(std::string m) { return {kStatusMachineFault, std::move(m)}; }
};

struct Feature {
    std::string_view title;  // heading of its options in --help
    std::vector<Option> options;
    // After the options are read, before the program is prepared.
    std::function<StepResult(Session&)> prepare;
    // After every end of the run (also when it never started).
    std::function<StepResult(Session&, const sim::RunOutcome&)> finish;
};

struct Program {
    std::string_view name;
    std::string_view synopsis;  // "physfmt", "trailmod WORD..."
    std::string_view summary;
    // Makes the program's entry from its arguments; an error text is a usage error.
    std::function<std::function<void()>(Session&, std::string& error)> prepare;
    // Where its standard output goes unless --stdout says (as Session::standard_output).
    std::string_view standard_output = "";
};

}  // namespace pcsim
