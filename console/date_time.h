// The date and the time from DOS, and their texts for the screen.
#pragma once
#include <stdint.h>

namespace console {

// DOS 2Ah: month 1 to 12, day 1 to 31, the year with all four digits.
void GetDate(uint8_t& month, uint8_t& day, uint16_t& year);

// DOS 2Ch: hour 0 to 23, minute and second 0 to 59.
void GetTime(uint8_t& hour, uint8_t& minute, uint8_t& second);

// DOS 2Ch: the hundredths of the current second (0 to 99), then the second.
void GetHundredths(uint8_t& hundredths, uint8_t& second);

// "mm/dd/yy$": month and day right-aligned in two positions with a leading
// blank, the year as its last two digits with a leading zero ("05" for 2005).
void DateText(char (&text)[9]);

// "hh:mm:ss$", each number right-aligned in two positions with a leading
// blank.
void TimeText(char (&text)[9]);

}  // namespace console
