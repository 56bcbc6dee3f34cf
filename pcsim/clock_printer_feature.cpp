// The clock and printer options: --date and --time set the DOS clock, which
// then stands still for the run (the part not given is the host's at the
// start); without them it follows the host's clock. --printer keeps what was
// printed in a file, written at every end of the run.
#include <memory>
#include <optional>

#include "pcsim/features.h"
#include "pcsim/option_values.h"
#include "pcsim/result_file.h"

namespace pcsim {
namespace {

struct ClockPrinterSettings {
    std::optional<sim::ClockMoment> date;  // year, month, day
    std::optional<sim::ClockMoment> time;  // hour, minute, second, hundredths
    std::string printer;
};

bool IsLeapYear(uint32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Exactly `digits` decimal digits within [low, high].
std::string Field(std::string_view text, size_t digits, uint32_t low, uint32_t high,
                  uint32_t& value, std::string_view what) {
    if (text.size() != digits)
        return std::string(what) + " needs " + std::to_string(digits) + " digits";
    return ParseDecimal(text, low, high, value);
}

// YYYY-MM-DD, a date DOS can hold (1980 to 2099).
std::string ParseDate(std::string_view text, sim::ClockMoment& moment) {
    const std::string form = QuoteInput(text) + " is not a date YYYY-MM-DD";
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return form;
    uint32_t year = 0, month = 0, day = 0;
    for (std::string e : {Field(text.substr(0, 4), 4, 1980, 2099, year, "the year"),
                          Field(text.substr(5, 2), 2, 1, 12, month, "the month"),
                          Field(text.substr(8, 2), 2, 1, 31, day, "the day")}) {
        if (!e.empty()) return form + ": " + e;
    }
    static const uint32_t Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const uint32_t last = Days[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    if (day > last) return form + ": that month has " + std::to_string(last) + " days";
    moment.year = static_cast<uint16_t>(year);
    moment.month = static_cast<uint8_t>(month);
    moment.day = static_cast<uint8_t>(day);
    return "";
}

// HH:MM:SS or HH:MM:SS.hh
std::string ParseTime(std::string_view text, sim::ClockMoment& moment) {
    const std::string form = QuoteInput(text) + " is not a time HH:MM:SS[.hh]";
    if ((text.size() != 8 && text.size() != 11) || text[2] != ':' || text[5] != ':' ||
        (text.size() == 11 && text[8] != '.'))
        return form;
    uint32_t hour = 0, minute = 0, second = 0, hundredths = 0;
    for (std::string e :
         {Field(text.substr(0, 2), 2, 0, 23, hour, "the hour"),
          Field(text.substr(3, 2), 2, 0, 59, minute, "the minute"),
          Field(text.substr(6, 2), 2, 0, 59, second, "the second"),
          text.size() == 11 ? Field(text.substr(9, 2), 2, 0, 99, hundredths, "the hundredths")
                            : std::string()}) {
        if (!e.empty()) return form + ": " + e;
    }
    moment.hour = static_cast<uint8_t>(hour);
    moment.minute = static_cast<uint8_t>(minute);
    moment.second = static_cast<uint8_t>(second);
    moment.hundredths = static_cast<uint8_t>(hundredths);
    return "";
}

}  // namespace

Feature ClockPrinterFeature() {
    auto s = std::make_shared<ClockPrinterSettings>();
    Feature f;
    f.title = "Clock and printer";
    f.options = {
        {"--date", "YYYY-MM-DD",
         "set the DOS date (1980-2099); the clock then stands still for the run",
         [s](std::string_view v) {
             sim::ClockMoment moment;
             std::string e = ParseDate(v, moment);
             if (e.empty()) s->date = moment;
             return e;
         }},
        {"--time", "HH:MM:SS[.hh]", "set the DOS time; the clock then stands still for the run",
         [s](std::string_view v) {
             sim::ClockMoment moment;
             std::string e = ParseTime(v, moment);
             if (e.empty()) s->time = moment;
             return e;
         }},
        FileNameOption("--printer", "FILE",
                       "write every byte sent to the printer to FILE at the end of the run",
                       [s](std::string_view v) { s->printer = v; }),
    };
    f.check = [s](Session& session) {
        if (!s->printer.empty())
            session.files.push_back({"--printer", s->printer, FileUse::Written});
        return StepResult::Ok();
    };
    f.prepare = [s](Session& session) {
        if (s->date || s->time) {
            sim::ClockMoment moment = sim::HostMoment();
            if (s->date) {
                moment.year = s->date->year;
                moment.month = s->date->month;
                moment.day = s->date->day;
            }
            if (s->time) {
                moment.hour = s->time->hour;
                moment.minute = s->time->minute;
                moment.second = s->time->second;
                moment.hundredths = s->time->hundredths;
            }
            session.machine.clock.set = moment;
        }
        return StepResult::Ok();
    };
    f.finish = [s](Session& session, const sim::RunOutcome&) {
        if (s->printer.empty()) return StepResult::Ok();
        const std::vector<uint8_t>& printed = session.machine.printer.printed;
        std::string error;
        const std::string_view bytes(reinterpret_cast<const char*>(printed.data()), printed.size());
        return WriteResultFile(s->printer, bytes, error) ? StepResult::Ok()
                                                         : StepResult::Fault(error);
    };
    return f;
}

}  // namespace pcsim
