// DOS date and time (int 21h) as real interrupts.
#include "platform/clock.h"

namespace platform::clock {

void GetDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& weekday) {
    uint16_t ax = 0x2A00;
    uint16_t cx;
    uint16_t dx;
    asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=d"(dx) : : "cc", "memory");
    year = cx;
    month = static_cast<uint8_t>(dx >> 8);
    day = static_cast<uint8_t>(dx);
    weekday = static_cast<uint8_t>(ax);
}

void GetTime(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
    uint16_t ax = 0x2C00;
    uint16_t cx;
    uint16_t dx;
    asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=d"(dx) : : "cc", "memory");
    hour = static_cast<uint8_t>(cx >> 8);
    minute = static_cast<uint8_t>(cx);
    second = static_cast<uint8_t>(dx >> 8);
    hundredths = static_cast<uint8_t>(dx);
}

}  // namespace platform::clock
