// Options of the emulated CPU that `run FILE.EXE` uses: a bound on the
// instructions of a run, and a count of them for measurements, which can
// leave out one range of code (a pause loop) given by its offsets; and a
// report of the stack's deepest use.
#include <cstdio>
#include <memory>

#include "pcsim/emulator_settings.h"
#include "pcsim/features.h"
#include "pcsim/option_values.h"
#include "sim/emulator/cpu_model.h"

namespace pcsim {

EmulatorSettings& CurrentEmulatorSettings() {
    static EmulatorSettings settings;
    return settings;
}

namespace {

// FROM,TO: two offsets of one to four hex digits, FROM not above TO.
std::string ParseHexRange(std::string_view v, uint16_t& from, uint16_t& to) {
    const size_t comma = v.find(',');
    if (comma == std::string_view::npos) return "expected FROM,TO in hex";
    uint32_t a = 0, b = 0;
    std::string e = ParseHex(v.substr(0, comma), 4, a);
    if (e.empty()) e = ParseHex(v.substr(comma + 1), 4, b);
    if (!e.empty()) return "FROM,TO: " + e;
    if (a > b) return "FROM must not be above TO";
    from = uint16_t(a);
    to = uint16_t(b);
    return "";
}

}  // namespace

Feature EmulatorFeature() {
    CurrentEmulatorSettings() = EmulatorSettings{};
    auto uncounted = std::make_shared<bool>(false);
    Feature f;
    f.title = "The emulated CPU (run FILE.EXE)";
    f.options = {
        DecimalOption(
            "--instructions", "N",
            "stop the run as a machine fault after N instructions, decimal (default 4000000000)", 1,
            0xFFFFFFFF, [](uint32_t n) { CurrentEmulatorSettings().limits.instructions = n; }),
        {"--cpu", "8086|8088|186|286|386",
         "the processor to run as: 8086 (or 8088), 186 or 286 stops the run at an instruction "
         "that one lacks (\"instruction the 8086 lacks at CS:IP\") and gives its results where "
         "it differs from the 386: shift counts, IDIV's lowest quotients, the divide error's "
         "return address, a word or IP at offset FFFFh, PUSH SP, PUSHF (default 386)",
         [](std::string_view v) {
             sim::emulator::Processor processor;
             if (!sim::emulator::ParseProcessor(v, processor))
                 return QuoteInput(v) + " is not 8086, 8088, 186, 286 or 386";
             CurrentEmulatorSettings().limits.processor = uint16_t(processor);
             return std::string();
         }},
        {"--count-instructions", "", "report the instructions run on standard error at the end",
         [](std::string_view) {
             CurrentEmulatorSettings().limits.countInstructions = true;
             return std::string();
         }},
        {"--uncounted", "FROM,TO",
         "with --count-instructions, leave out the code from offset FROM up to TO (hex, in the "
         "code segment)",
         [uncounted](std::string_view v) {
             EmulatorSettings& s = CurrentEmulatorSettings();
             *uncounted = true;
             return ParseHexRange(v, s.limits.skipBegin, s.limits.skipEnd);
         }},
        {"--stack-report", "",
         "report on standard error how deep the run went into the program's stack",
         [](std::string_view) {
             CurrentEmulatorSettings().reportStack = true;
             return std::string();
         }},
    };
    // Only the emulated CPU has instructions to bound, count or guard.
    for (Option& option : f.options) option.onlyFor = "run";
    f.check = [uncounted](Session&) {
        if (*uncounted && !CurrentEmulatorSettings().limits.countInstructions)
            return StepResult::Usage("--uncounted applies only with --count-instructions");
        return StepResult::Ok();
    };
    f.finish = [](Session& session, const sim::RunOutcome&) {
        const EmulatorSettings& s = CurrentEmulatorSettings();
        if (session.program == "run" && s.reportStack)
            std::fprintf(stderr, "deepest stack: %u of %u bytes\n",
                         unsigned(s.statistics.deepestStack), unsigned(s.statistics.stackBytes));
        if (session.program == "run" && s.limits.countInstructions)
            std::fprintf(stderr, "emulated instructions: %llu\n",
                         static_cast<unsigned long long>(s.statistics.counted));
        return StepResult::Ok();
    };
    return f;
}

}  // namespace pcsim
