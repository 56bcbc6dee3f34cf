// Batch mode and the result files: --keys types a script instead of a
// terminal (a run that wants a key after it stops with status 65), --screen
// and --trace write the page and the disk requests at every end, --png the
// page as a picture.
#include <memory>

#include "pcsim/console_font.h"
#include "pcsim/disk_trace.h"
#include "pcsim/features.h"
#include "pcsim/key_names.h"
#include "pcsim/option_values.h"
#include "pcsim/png_file.h"
#include "pcsim/result_file.h"
#include "pcsim/screen_dump.h"

namespace pcsim {
namespace {

struct BatchSettings {
    bool keysGiven = false;
    std::vector<sim::Key> keys;
    std::string screen;
    std::string trace;
    std::string png;
};

bool WriteScreenPng(const std::string& path, const sim::TextPage& page, std::string& error) {
    ConsoleFont font;
    return font.Load(DefaultConsoleFont, error) && WritePng(path, DrawScreen(page, font), error);
}

}  // namespace

Feature BatchFeature() {
    auto s = std::make_shared<BatchSettings>();
    Feature f;
    f.title = "Batch mode and results";
    f.options = {
        {"--keys", "LIST",
         "run without a terminal, typing these keys (comma-separated: a printable character or "
         "Enter, Space, "
         "Esc, Backspace, Tab, Up, Down, Left, Right, Home, End, Ins, Del, PgUp, PgDn, F1-F10, "
         "Break, Comma)",
         [s](std::string_view v) {
             s->keys.clear();
             std::string e = ParseKeyList(v, s->keys);
             if (e.empty()) s->keysGiven = true;
             return e;
         }},
        FileNameOption("--screen", "FILE",
                       "write the page (text, attributes, cursor) to FILE at the end of the run",
                       [s](std::string_view v) { s->screen = v; }),
        FileNameOption("--trace", "FILE",
                       "write every fixed-disk request (registers and carry) to FILE",
                       [s](std::string_view v) { s->trace = v; }),
        FileNameOption(
            "--png", "FILE",
            "write the page to FILE at the end of the run as a 640x400 PNG picture, drawn with the "
            "console font of Debian's console-data",
            [s](std::string_view v) { s->png = v; }),
    };
    f.check = [s](Session& session) {
        session.keysGiven = s->keysGiven;
        if (s->keysGiven) session.batch = true;
        const std::pair<const char*, const std::string*> outputs[] = {
            {"--screen", &s->screen}, {"--trace", &s->trace}, {"--png", &s->png}};
        for (const auto& [option, path] : outputs)
            if (!path->empty()) session.files.push_back({option, *path, FileUse::Written});
        return StepResult::Ok();
    };
    f.prepare = [s](Session& session) {
        if (s->keysGiven) {
            for (const sim::Key& key : s->keys) session.machine.keyboard.Type(key);
            session.machine.keyboard.SetSource(nullptr);
        }
        return StepResult::Ok();
    };
    f.finish = [s](Session& session, const sim::RunOutcome&) {
        std::string error;
        if (!s->screen.empty() &&
            !WriteResultFile(s->screen, ScreenDump(session.machine.screen), error))
            return StepResult::Fault(error);
        if (!s->trace.empty() &&
            !WriteResultFile(s->trace, DiskTrace(session.machine.disks.log), error))
            return StepResult::Fault(error);
        if (!s->png.empty() && !WriteScreenPng(s->png, session.machine.screen, error))
            return StepResult::Fault(error);
        return StepResult::Ok();
    };
    return f;
}

}  // namespace pcsim
