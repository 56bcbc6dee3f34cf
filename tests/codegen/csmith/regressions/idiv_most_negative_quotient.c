/* A quotient of -32768 is a valid int16_t result, but the 8086's IDIV traps
 * on it (the 286 does not), so a division that gives it must not be one
 * IDIV. Likewise the remainder of such a division, and the 8-bit case. */
#include "csmith.h"

static volatile int16_t most_negative = -32767 - 1;
static volatile int16_t one = 1;
static volatile int8_t most_negative8 = -128;
static volatile int8_t one8 = 1;

int main(void) {
    crc32_gentab();
    transparent_crc((uint64_t)(int64_t)(most_negative / one), "quotient", 0);
    transparent_crc((uint64_t)(int64_t)(most_negative % one), "remainder", 0);
    transparent_crc((uint64_t)(int64_t)(int8_t)(most_negative8 / one8), "quotient8", 0);
    transparent_crc((uint64_t)(int64_t)(int8_t)(most_negative8 % one8), "remainder8", 0);
    platform_main_end(crc32_context ^ 0xFFFFFFFFUL, 0);
    return 0;
}
