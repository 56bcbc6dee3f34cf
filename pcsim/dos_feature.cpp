// The DOS side of the machine: the primary interpreter's environment (given
// entries and a session file that keeps it between runs, as one DOS prompt
// would), the size of the program's memory block, an interpreter that
// ignores int 2Eh, and where the program's standard output goes. A run with
// redirected standard output is a command typed at the prompt with "> FILE":
// what it left in the interpreter, the PATH, is reported on standard error.
#include <errno.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "pcsim/features.h"
#include "pcsim/named_files.h"
#include "pcsim/option_values.h"
#include "pcsim/result_file.h"
#include "sim/model/environment_block.h"

namespace pcsim {
namespace {

struct DosSettings {
    std::vector<std::string> environment;
    std::string sessionFile;
    std::optional<uint16_t> memory;
    bool noInt2e = false;
    std::optional<std::string> standardOutput;  // --stdout, over the program's own choice
    std::vector<std::string> entries;           // the interpreter's, once checked
};

// Where this run's standard output goes (as Session::standardOutput).
const std::string& StandardOutputOf(const DosSettings& s, const Session& session) {
    return s.standardOutput ? *s.standardOutput : session.standardOutput;
}

// One NAME=VALUE a line (CR LF taken as LF, empty lines skipped); a line
// that cannot be an entry refuses the whole file, with its number.
StepResult ReadSessionFile(const std::string& path, std::vector<std::string>& entries) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 && errno == ENOENT) return StepResult::Ok();
    const std::string name = "--session " + QuoteInput(path);
    std::string bytes, error;
    if (!ReadRegularFile(path, bytes, error)) return StepResult::Usage(name + ": " + error);
    std::vector<std::string> read;
    size_t number = 0;
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::string fault = sim::EntryFault(line);
        if (!fault.empty())
            return StepResult::Usage(name + " line " + std::to_string(number) + ": " +
                                     QuoteInput(line) + " " + fault);
        read.push_back(line);
    }
    entries = read;
    return StepResult::Ok();
}

bool WriteSessionFile(const std::string& path, const std::vector<std::string>& entries,
                      std::string& error) {
    std::string text;
    for (const std::string& entry : entries) {
        // Kept as it is, the next run would read such an entry as other lines.
        const std::string fault = sim::EntryFault(entry);
        if (!fault.empty()) {
            error = "not written: the entry " + QuoteInput(entry) + " " + fault;
            return false;
        }
        text += entry + '\n';
    }
    return WriteResultFile(path, text, error);
}

StepResult Check(const DosSettings& s, Session& session) {
    session.standardOutput = StandardOutputOf(s, session);
    // pcsim's standard output cannot be the terminal's page and the program's output at once.
    if (session.standardOutput == "-") session.batch = true;
    if (!session.standardOutput.empty() && session.standardOutput != "-")
        session.files.push_back({"--stdout", session.standardOutput, FileUse::Written});
    if (!s.sessionFile.empty())
        session.files.push_back({"--session", s.sessionFile, FileUse::ReadAndWritten});
    return StepResult::Ok();
}

StepResult Read(DosSettings& s) {
    s.entries = {"COMSPEC=C:\\COMMAND.COM"};
    if (!s.sessionFile.empty()) {
        StepResult read = ReadSessionFile(s.sessionFile, s.entries);
        if (read.status != 0) return read;
    }
    s.entries.insert(s.entries.end(), s.environment.begin(), s.environment.end());
    if (sim::EnvironmentBytes(s.entries).size() > 0x7F00)
        return StepResult::Usage("the environment is larger than DOS allows (32 KB)");
    return StepResult::Ok();
}

StepResult Prepare(const DosSettings& s, Session& session) {
    if (!session.standardOutput.empty()) session.machine.dos.standardOutput.redirected = true;
    sim::InterpreterConfig config;
    config.servesInt2e = !s.noInt2e;
    sim::StartPrimaryInterpreter(session.machine.dos, s.entries, config);
    session.machine.dos.loadBlockParagraphs = s.memory;
    return StepResult::Ok();
}

StepResult Finish(const DosSettings& s, Session& session) {
    sim::Dos& dos = session.machine.dos;
    const std::string& output = session.standardOutput;
    const std::string& captured = dos.standardOutput.captured;
    // An output file that cannot be written still leaves the report and the session.
    std::string outputError;
    if (output == "-") {
        std::fwrite(captured.data(), 1, captured.size(), stdout);
        std::fflush(stdout);
    } else if (!output.empty()) {
        WriteResultFile(output, captured, outputError);
    }
    std::string sessionError;
    if (dos.program.psp != 0) {  // a DOS program ran
        std::vector<std::string> entries = dos.interpreter.Environment(dos);
        if (!output.empty()) {
            std::string path;
            sim::FindEntry(entries, "PATH", path);
            std::fprintf(stderr, "interpreter PATH=%s\n", path.c_str());
        }
        if (!s.sessionFile.empty() && !WriteSessionFile(s.sessionFile, entries, sessionError))
            sessionError = "session file: " + sessionError;
    }
    if (outputError.empty() && sessionError.empty()) return StepResult::Ok();
    if (outputError.empty() || sessionError.empty())
        return StepResult::Fault(outputError + sessionError);
    return StepResult::Fault(outputError + "\n" + sessionError);
}

}  // namespace

Feature DosFeature() {
    auto s = std::make_shared<DosSettings>();
    Feature f;
    f.title = "DOS and the command interpreter";
    f.options = {
        {"--env", "NAME=VALUE",
         "append an entry to the interpreter's environment (repeatable, in order, duplicates "
         "kept); "
         "without options it holds only COMSPEC=C:\\COMMAND.COM",
         [s](std::string_view v) {
             const std::string entry(v);
             const std::string fault = sim::EntryFault(entry);
             if (!fault.empty()) return QuoteInput(v) + " " + fault;
             s->environment.push_back(entry);
             return std::string();
         },
         true},
        FileNameOption(
            "--session", "FILE",
            "keep the interpreter's environment in FILE (one NAME=VALUE a line): read at the start "
            "when it exists, before the --env entries, and written back at the end",
            [s](std::string_view v) { s->sessionFile = v; }),
        DecimalOption(
            "--memory", "PARAGRAPHS",
            "size of the program's memory block from its PSP, decimal, with nothing free above it "
            "(default: up to the end of conventional memory)",
            16, 0xFFFF, [s](uint32_t n) { s->memory = uint16_t(n); }),
        {"--no-int2e", "", "the interpreter ignores int 2Eh (as FreeDOS's and DOSBox's do)",
         [s](std::string_view) {
             s->noInt2e = true;
             return std::string();
         }},
        FileNameOption(
            "--stdout", "FILE|-",
            "redirect the program's standard output to FILE, or with - to pcsim's standard output "
            "(trailmod's default), written at the end of the run; with -, the run has no terminal. "
            "After a run with redirected output, pcsim reports the interpreter's PATH on standard "
            "error",
            [s](std::string_view v) { s->standardOutput = std::string(v); }),
    };
    f.check = [s](Session& session) {
        return Check(*s, session);
    };
    f.read = [s](Session&) {
        return Read(*s);
    };
    f.prepare = [s](Session& session) {
        return Prepare(*s, session);
    };
    f.finish = [s](Session& session, const sim::RunOutcome&) {
        return Finish(*s, session);
    };
    return f;
}

}  // namespace pcsim
