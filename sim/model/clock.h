// The clock behind DOS 2Ah (get date) and 2Ch (get time). It follows the
// host's local time unless it has been set; a set clock stands still, so
// that a run sees the same moment on every read.
#pragma once
#include <stdint.h>

#include <optional>

namespace sim {

struct Machine;

struct ClockMoment {
    uint16_t year = 1980;  // all four digits
    uint8_t month = 1;     // 1 to 12
    uint8_t day = 1;       // 1 to 31
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint8_t hundredths = 0;
};

struct Clock {
    std::optional<ClockMoment> set;

    ClockMoment Now() const;
};

// The host's local time now, to the hundredth.
ClockMoment HostMoment();

// 0 for Sunday to 6 for Saturday, as DOS 2Ah reports it in AL.
uint8_t DayOfWeek(uint16_t year, uint8_t month, uint8_t day);

// 2Ah: CX year, DH month, DL day, AL day of the week.
void dos_212a(Machine& machine, uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& weekday);
// 2Ch: CH hour, CL minute, DH second, DL hundredths.
void dos_212c(Machine& machine, uint8_t& hour, uint8_t& minute, uint8_t& second,
              uint8_t& hundredths);

}  // namespace sim
