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
constexpr int StatusUsage = 64;
constexpr int StatusKeysUsedUp = 65;
constexpr int StatusMachineFault = 66;

// How a run uses a file it names: read only, written at the end (as a whole,
// replacing what was there), or an image that is read, written and perhaps
// created.
enum class FileUse { Read, Written, ReadAndWritten, Image };

struct NamedFile {
    std::string option;  // "--screen", "run"
    std::string path;
    FileUse use = FileUse::Read;
};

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
    std::string standardOutput;
    // --keys was given (an empty script still counts as no keys given).
    bool keysGiven = false;
    // Every file the run names, gathered by the check steps before anything
    // is touched.
    std::vector<NamedFile> files;
};

struct Option {
    std::string_view name;       // "--drives"
    std::string_view valueName;  // "N"; empty for an option without a value
    std::string_view help;
    // Takes the option's value; returns an error text, empty when accepted.
    std::function<std::string(std::string_view value)> apply;
    bool repeatable = false;
    // The one program it applies to; empty for all.
    std::string_view onlyFor = "";
};

// What a feature's step reports: fine, or a failure with the status to end
// with and a message for standard error.
struct StepResult {
    int status = 0;  // 0 = fine
    std::string message;
    static StepResult Ok() { return {}; }
    static StepResult Usage(std::string m) { return {StatusUsage, std::move(m)}; }
    static StepResult Fault(std::string m) { return {StatusMachineFault, std::move(m)}; }
};

struct Feature {
    std::string_view title;  // heading of its options in --help
    std::vector<Option> options;
    // After the options are read, before anything is touched: checks what
    // the options say against each other and names the files they use. A
    // run refused here or by any other check has changed nothing.
    std::function<StepResult(Session&)> check;
    // Once every named file passed its checks: reads what the run takes in
    // (still touching nothing).
    std::function<StepResult(Session&)> read;
    // After every check passed, before the program is prepared.
    std::function<StepResult(Session&)> prepare;
    // After the program ran, however it ended.
    std::function<StepResult(Session&, const sim::RunOutcome&)> finish;
    // Instead of finish, when the run was refused after its prepare step:
    // takes back what prepare made.
    std::function<void(Session&)> abandon;
};

struct Program {
    std::string_view name;
    std::string_view synopsis;  // "physfmt", "trailmod WORD..."
    std::string_view summary;
    // Makes the program's entry from its arguments; an error text is a usage error.
    std::function<std::function<void()>(Session&, std::string& error)> prepare;
    // Where its standard output goes unless --stdout says (as Session::standardOutput).
    std::string_view standardOutput = "";
    // Checks the program's arguments before anything is touched and names
    // the files they use; returns an error text (a usage error).
    std::function<std::string(Session&)> check = nullptr;
};

}  // namespace pcsim
