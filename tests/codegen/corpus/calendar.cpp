// Gregorian dates: leap years, days in a month, the day of the week by
// Sakamoto's method and by counting days from a fixed date, day numbers and
// back, over every first of the month from 1890 to 2109, and the leap
// years from 1600 to 2199. The two weekday methods must agree everywhere.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

struct Date {
    int16_t year;
    uint8_t month;  // 1..12
    uint8_t day;    // 1..31
};

bool IsLeap(int16_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

uint8_t DaysInMonth(int16_t year, uint8_t month) {
    static const uint8_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// 0 = Sunday.
uint8_t DayOfWeek(Date date) {
    static const uint8_t offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int16_t y = int16_t(date.year - (date.month < 3));
    return uint8_t((y + y / 4 - y / 100 + y / 400 + offsets[date.month - 1] + date.day) % 7);
}

// Days since 1 March of year 0 of the proleptic calendar: a count in which
// the leap day falls at the end of the year.
int32_t DayNumber(Date date) {
    int32_t y = date.year - (date.month <= 2);
    int32_t era = (y >= 0 ? y : y - 399) / 400;
    int32_t yearOfEra = y - era * 400;
    int32_t monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    int32_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    int32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

Date FromDayNumber(int32_t number) {
    int32_t era = (number >= 0 ? number : number - 146096) / 146097;
    int32_t dayOfEra = number - era * 146097;
    int32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int32_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    Date date;
    date.day = uint8_t(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = uint8_t(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = int16_t(yearOfEra + era * 400 + (date.month <= 2));
    return date;
}

}  // namespace

int main() {
    // 1 January 2000 was a Saturday.
    const Date reference = {2000, 1, 1};
    const int32_t referenceNumber = DayNumber(reference);
    uint32_t sum = 0, disagreements = 0, roundTripErrors = 0;
    uint16_t leapYears = 0, fridaysThe13th = 0;
    for (int16_t year = 1600; year < 2200; ++year) leapYears = uint16_t(leapYears + IsLeap(year));
    for (int16_t year = 1890; year < 2110; ++year) {
        for (uint8_t month = 1; month <= 12; ++month) {
            Date first = {year, month, 1};
            uint8_t weekday = DayOfWeek(first);
            int32_t number = DayNumber(first);
            int32_t fromReference = (number - referenceNumber) % 7;
            uint8_t counted = uint8_t((fromReference + 7 + 6) % 7);
            disagreements += counted != weekday;
            Date back = FromDayNumber(number + DaysInMonth(year, month) - 1);
            roundTripErrors +=
                back.year != year || back.month != month || back.day != DaysInMonth(year, month);
            fridaysThe13th = uint16_t(fridaysThe13th + ((weekday + 12) % 7 == 5));
            sum = sum * 33 + weekday + uint32_t(number);
        }
    }
    // 1600 to 2199 hold 146 leap years (1700, 1800, 1900 and 2100 are none).
    uint32_t known = uint32_t(leapYears ^ 146) | disagreements | roundTripErrors;
    int32_t span = DayNumber({2199, 12, 31}) - DayNumber({1600, 1, 1});
    corpus::PrintChecksum("calendar", sum ^ uint32_t(span) << 8 ^ fridaysThe13th ^ known << 24);
    return 0;
}
