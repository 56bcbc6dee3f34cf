// Pseudo-random fractions between 0 and 1, started once per run from the
// clock: s becomes 259 * s modulo 65536, and each fraction is s / 65536.
#pragma once
#include <stdint.h>

namespace console {

struct RandomState {
    int16_t seeded;    // 1 once the sequence has been started from the clock
    int32_t previous;  // the latest s, 1 to 65535 once seeded
};

// The one sequence of the run; it starts unseeded and nothing in the
// library resets it.
extern RandomState randomState;

// A value from 0 up to (not including) 1 from the clock:
// hundredths / 100 + (hundredths XOR second) / 25500.
void ClockSeed(float& seed);

// The next fraction of the sequence, greater than 0 and less than 1. The
// first call of the run takes its start from ClockSeed.
void RandomFraction(float& fraction);

}  // namespace console
