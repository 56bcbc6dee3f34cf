// DOS date and time, served by the running machine's clock.
#include "platform/clock.h"

#include "sim/model/machine.h"

namespace platform::clock {

void GetDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& weekday) {
    sim::dos_212a(sim::RunningMachine(), year, month, day, weekday);
}

void GetTime(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
    sim::dos_212c(sim::RunningMachine(), hour, minute, second, hundredths);
}

}  // namespace platform::clock
