#include "sim/model/clock.h"

#include <chrono>
#include <ctime>

#include "sim/model/machine.h"

namespace sim {

ClockMoment Clock::Now() const { return set ? *set : HostMoment(); }

ClockMoment HostMoment() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto sinceSecond = std::chrono::duration_cast<std::chrono::milliseconds>(
        now - std::chrono::system_clock::from_time_t(seconds));
    std::tm local{};
    localtime_r(&seconds, &local);
    ClockMoment moment;
    moment.year = static_cast<uint16_t>(local.tm_year + 1900);
    moment.month = static_cast<uint8_t>(local.tm_mon + 1);
    moment.day = static_cast<uint8_t>(local.tm_mday);
    moment.hour = static_cast<uint8_t>(local.tm_hour);
    moment.minute = static_cast<uint8_t>(local.tm_min);
    // A leap second shows as 59, as DOS has no second 60.
    moment.second = static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    const long hundredths = static_cast<long>(sinceSecond.count() / 10);
    moment.hundredths =
        static_cast<uint8_t>(hundredths < 0 ? 0 : (hundredths > 99 ? 99 : hundredths));
    return moment;
}

uint8_t DayOfWeek(uint16_t year, uint8_t month, uint8_t day) {
    // Sakamoto's method on the Gregorian calendar.
    static const int Offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = year;
    if (month < 3) --y;
    return static_cast<uint8_t>((y + y / 4 - y / 100 + y / 400 + Offsets[(month - 1) % 12] + day) %
                                7);
}

void dos_212a(Machine& machine, uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& weekday) {
    const ClockMoment now = machine.clock.Now();
    year = now.year;
    month = now.month;
    day = now.day;
    weekday = DayOfWeek(now.year, now.month, now.day);
}

void dos_212c(Machine& machine, uint8_t& hour, uint8_t& minute, uint8_t& second,
              uint8_t& hundredths) {
    const ClockMoment now = machine.clock.Now();
    hour = now.hour;
    minute = now.minute;
    second = now.second;
    hundredths = now.hundredths;
}

}  // namespace sim
