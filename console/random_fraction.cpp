#include "console/random_fraction.h"

#include "console/date_time.h"
#include "console/hex_bits.h"
#include "console/hex_text.h"

namespace console {

RandomState randomState = {0, 0};

void ClockSeed(float& seed) {
    uint8_t hundredths = 0;
    uint8_t second = 0;
    GetHundredths(hundredths, second);
    char secondText[2];
    ByteToHex(secondText, second);
    uint8_t mixed = hundredths;
    XorHexByte(mixed, secondText);
    // The sum is rounded to single precision before anyone scales it.
    seed = static_cast<float>(hundredths) / 100.0f + static_cast<float>(mixed) / 25500.0f;
}

void RandomFraction(float& fraction) {
    int32_t s = 0;
    if (randomState.seeded != 0) {
        s = (259 * randomState.previous) % 65536;
    } else {
        float seed = 0.0f;
        ClockSeed(seed);
        s = static_cast<int32_t>(seed * 65536.0f);
        if (s == 0) {
            s = 3;
        }
        randomState.seeded = 1;
    }
    fraction = static_cast<float>(s) / 65536.0f;
    randomState.previous = s;
}

}  // namespace console
