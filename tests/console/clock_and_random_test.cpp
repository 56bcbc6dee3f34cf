// Date and time texts, and the random sequence started from the clock.
#include <gtest/gtest.h>

#include <string>

#include "console/date_time.h"
#include "console/random_fraction.h"
#include "forms_machine.h"

namespace {

using namespace console;
using forms_test::FormsMachine;

sim::ClockMoment Moment(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute,
                        uint8_t second, uint8_t hundredths) {
    sim::ClockMoment moment;
    moment.year = year;
    moment.month = month;
    moment.day = day;
    moment.hour = hour;
    moment.minute = minute;
    moment.second = second;
    moment.hundredths = hundredths;
    return moment;
}

TEST(DateAndTimeTexts, EveryNumberTakesTwoPositions) {
    struct Case {
        sim::ClockMoment moment;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {Moment(1988, 3, 7, 9, 5, 3, 0), " 3/ 7/88$", " 9: 5: 3$"},
        {Moment(2026, 12, 22, 14, 5, 9, 37), "12/22/26$", "14: 5: 9$"},
        {Moment(2005, 10, 1, 0, 0, 0, 0), "10/ 1/05$", " 0: 0: 0$"},
        {Moment(2000, 1, 31, 23, 59, 59, 99), " 1/31/00$", "23:59:59$"},
        {Moment(1980, 1, 1, 12, 30, 45, 0), " 1/ 1/80$", "12:30:45$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        FormsMachine pc;
        pc.machine.clock.set = c.moment;
        char date[9], time[9];
        pc.RunCalls([&] {
            DateText(date);
            TimeText(time);
        });
        EXPECT_EQ(std::string(date, 9), c.date);
        EXPECT_EQ(std::string(time, 9), c.time);
    }
}

TEST(DateAndTime, ComeFromDosAsTheyStand) {
    FormsMachine pc;
    pc.machine.clock.set = Moment(1988, 3, 7, 14, 5, 9, 37);
    uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0, second2 = 0;
    uint16_t year = 0;
    pc.RunCalls([&] {
        GetDate(month, day, year);
        GetTime(hour, minute, second);
        GetHundredths(hundredths, second2);
    });
    EXPECT_EQ(month, 3);
    EXPECT_EQ(day, 7);
    EXPECT_EQ(year, 1988);
    EXPECT_EQ(hour, 14);
    EXPECT_EQ(minute, 5);
    EXPECT_EQ(second, 9);
    EXPECT_EQ(hundredths, 37);
    EXPECT_EQ(second2, 9);
}

TEST(ModelClock, ReportsTheDayOfTheWeekAndFollowsTheHostUnlessSet) {
    EXPECT_EQ(sim::DayOfWeek(1988, 3, 7), 1);    // a Monday
    EXPECT_EQ(sim::DayOfWeek(2026, 12, 22), 2);  // a Tuesday
    EXPECT_EQ(sim::DayOfWeek(2000, 2, 29), 2);
    sim::Clock clock;
    const sim::ClockMoment host = sim::HostMoment();
    EXPECT_EQ(clock.Now().year, host.year);
    EXPECT_LE(clock.Now().hundredths, 99);
}

struct RandomSequence : testing::Test {
    void SetUp() override { randomState = {0, 0}; }
    void TearDown() override { randomState = {0, 0}; }
};

TEST_F(RandomSequence, StartsFromThreeWhenTheSeedIsZero) {
    FormsMachine pc;
    pc.machine.clock.set = Moment(1988, 3, 7, 0, 0, 0, 0);
    float seed = -1, fractions[4] = {};
    pc.RunCalls([&] {
        ClockSeed(seed);
        for (float& f : fractions) RandomFraction(f);
    });
    EXPECT_EQ(seed, 0.0f);
    EXPECT_EQ(fractions[0], 3 / 65536.0f);
    EXPECT_EQ(fractions[1], 777 / 65536.0f);
    EXPECT_EQ(fractions[2], 4635 / 65536.0f);
    EXPECT_EQ(fractions[3], 20817 / 65536.0f);
}

TEST_F(RandomSequence, TakesItsStartFromTheClockOnlyOnce) {
    FormsMachine pc;
    pc.machine.clock.set = Moment(1988, 3, 7, 10, 20, 9, 37);
    float seed = 0, first = 0, second = 0;
    pc.RunCalls([&] {
        ClockSeed(seed);
        RandomFraction(first);
        pc.machine.clock.set =
            Moment(1988, 3, 7, 10, 20, 0, 0);  // a seed of 0 now would restart at 3
        RandomFraction(second);
    });
    EXPECT_EQ(seed, 0.37f + 44 / 25500.0f);
    EXPECT_NEAR(seed, 0.3717255f, 1e-7f);
    EXPECT_EQ(first, 24361 / 65536.0f);
    EXPECT_EQ(second, (24361 * 259 % 65536) / 65536.0f);
    EXPECT_EQ(randomState.seeded, 1);
}

TEST_F(RandomSequence, StaysBetweenZeroAndOne) {
    FormsMachine pc;
    pc.machine.clock.set = Moment(1988, 3, 7, 10, 20, 59, 99);
    float lowest = 1, highest = 0;
    pc.RunCalls([&] {
        for (int i = 0; i < 70000; ++i) {
            float f = 0;
            RandomFraction(f);
            lowest = std::min(lowest, f);
            highest = std::max(highest, f);
        }
    });
    EXPECT_GT(lowest, 0.0f);
    EXPECT_LT(highest, 1.0f);
}

}  // namespace
