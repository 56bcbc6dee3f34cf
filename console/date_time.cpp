#include "console/date_time.h"

#include "platform/clock.h"

namespace console {

namespace {

// A number in two positions: one digit gets a leading blank (or a leading
// zero when asked), and a number that needs more than two positions shows
// as two asterisks.
void TwoPositions(uint16_t number, char leading, char* out) {
    if (number > 99) {
        out[0] = '*';
        out[1] = '*';
        return;
    }
    out[0] = number < 10 ? leading : static_cast<char>('0' + number / 10);
    out[1] = static_cast<char>('0' + number % 10);
}

void ThreeNumbers(char (&text)[9], uint16_t first, uint16_t second, uint16_t third,
                  char thirdLeading, char separator) {
    TwoPositions(first, ' ', &text[0]);
    text[2] = separator;
    TwoPositions(second, ' ', &text[3]);
    text[5] = separator;
    TwoPositions(third, thirdLeading, &text[6]);
    text[8] = '$';
}

}  // namespace

void GetDate(uint8_t& month, uint8_t& day, uint16_t& year) {
    uint8_t weekday = 0;
    platform::clock::GetDate(year, month, day, weekday);
}

void GetTime(uint8_t& hour, uint8_t& minute, uint8_t& second) {
    uint8_t hundredths = 0;
    platform::clock::GetTime(hour, minute, second, hundredths);
}

void GetHundredths(uint8_t& hundredths, uint8_t& second) {
    uint8_t hour = 0;
    uint8_t minute = 0;
    platform::clock::GetTime(hour, minute, second, hundredths);
}

void DateText(char (&text)[9]) {
    uint8_t month = 0;
    uint8_t day = 0;
    uint16_t year = 0;
    GetDate(month, day, year);
    // Two digits of the year, so that every year shows: counting from 1900
    // would need three positions from 2000 on.
    ThreeNumbers(text, month, day, static_cast<uint16_t>(year % 100), '0', '/');
}

void TimeText(char (&text)[9]) {
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    GetTime(hour, minute, second);
    ThreeNumbers(text, hour, minute, second, ' ', ':');
}

}  // namespace console
