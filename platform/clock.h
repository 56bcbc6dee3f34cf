// DOS date and time (int 21h).
#pragma once
#include <stdint.h>

namespace platform::clock {

// Function 2Ah: year with all four digits (CX), month 1-12 (DH), day 1-31
// (DL), day of the week 0 = Sunday (AL).
void GetDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& weekday);

// Function 2Ch: hour 0-23 (CH), minute (CL), second (DH), hundredths 0-99
// (DL).
void GetTime(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths);

}  // namespace platform::clock
