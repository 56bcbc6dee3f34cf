// Options of the emulated CPU that `run FILE.EXE` uses: a bound on the
// instructions of a run, and a count of them for measurements, which can
// leave out one range of code (a pause loop) given by its offsets.
#include <cstdio>

#include "sim/pcsim/emulator_settings.h"
#include "sim/pcsim/features.h"
#include "sim/pcsim/option_values.h"

namespace pcsim {

EmulatorSettings& CurrentEmulatorSettings() {
    static EmulatorSettings settings;
    return settings;
}

namespace {

std::string ParseHexRange(std::string_view v, uint16_t& from, uint16_t& to) {
    const size_t comma = v.find(',');
    if (comma == std::string_view::npos) return "expected FROM,TO in hex";
    try {
        size_t used = 0;
        const unsigned long a = std::stoul(std::string(v.substr(0, comma)), &used, 16);
        const unsigned long b = std::stoul(std::string(v.substr(comma + 1)), &used, 16);
        if (a > 0xFFFF || b > 0xFFFF || a > b) return "offsets must be 0-FFFF with FROM <= TO";
        from = uint16_t(a);
        to = uint16_t(b);
    } catch (...) {
        return "expected FROM,TO in hex";
    }
    return "";
}

}  // namespace

Feature EmulatorFeature() {
    CurrentEmulatorSettings() = EmulatorSettings{};
    Feature f;
    f.title = "The emulated CPU (run FILE.EXE)";
    f.options = {
        {"--instructions", "N",
         "stop the run as a machine fault after N instructions, decimal (default 4000000000)",
         [](std::string_view v) {
             uint32_t n = 0;
             std::string e = ParseDecimal(v, 1, 0xFFFFFFFF, n);
             if (e.empty()) CurrentEmulatorSettings().limits.instructions = n;
             return e.empty() ? e : "--instructions: " + e;
         }},
        {"--cpu", "8086|286|386",
         "the processor that a program's processor test sees: PUSHF stores FLAGS bits 12-15 as that one "
         "does in real mode (the instructions stay the 386's; default 386)",
         [](std::string_view v) {
             uint16_t& processor = CurrentEmulatorSettings().limits.processor;
             if (v == "8086") processor = 86;
             else if (v == "286") processor = 286;
             else if (v == "386") processor = 386;
             else return "--cpu: '" + std::string(v) + "' is not 8086, 286 or 386";
             return std::string();
         }},
        {"--count-instructions", "", "report the instructions run on standard error at the end",
         [](std::string_view) {
             CurrentEmulatorSettings().limits.count_instructions = true;
             return std::string();
         }},
        {"--uncounted", "FROM,TO",
         "with --count-instructions, leave out the code from offset FROM up to TO (hex, in the code segment)",
         [](std::string_view v) {
             EmulatorSettings& s = CurrentEmulatorSettings();
             std::string e = ParseHexRange(v, s.limits.skip_begin, s.limits.skip_end);
             return e.empty() ? e : "--uncounted: " + e;
         }},
    };
    f.finish = [](Session& session, const sim::RunOutcome&) {
        const EmulatorSettings& s = CurrentEmulatorSettings();
        if (session.program == "run" && s.limits.count_instructions)
            std::fprintf(stderr, "emulated instructions: %llu\n",
                         static_cast<unsigned long long>(s.statistics.counted));
        return StepResult::Ok();
    };
    return f;
}

}  // namespace pcsim
