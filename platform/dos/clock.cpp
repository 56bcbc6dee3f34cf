// DOS date and time (int 21h).
#include "platform/clock.h"

#include "platform/dos/registers.h"

namespace platform::clock {

PLATFORM_DOS_SERVICE void GetDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& weekday) {
    dos::Registers r;
    dos::DosCall(0x2A, r);
    year = r.cx;
    month = r.dh;
    day = r.dl;
    weekday = r.al;
}

PLATFORM_DOS_SERVICE void GetTime(uint8_t& hour, uint8_t& minute, uint8_t& second,
                                  uint8_t& hundredths) {
    dos::Registers r;
    dos::DosCall(0x2C, r);
    hour = r.ch;
    minute = r.cl;
    second = r.dh;
    hundredths = r.dl;
}

}  // namespace platform::clock
