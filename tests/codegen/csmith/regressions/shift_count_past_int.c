/* Csmith seeds 200373374 and 200373792: safe_math.h lets an 8- or 16-bit
 * shift through for counts up to 31, undefined for a 16-bit int; LLVM folds
 * such a shift to poison and the reference does not, so the two disagreed
 * until csmith.h checked the count against the width of int. Counts below,
 * at and above it, of every operand type, both directions. */
#include "csmith.h"

static volatile uint8_t u8 = 0xB4;
static volatile int8_t s8 = 0x35;
static volatile uint16_t u16 = 0x9C41;
static volatile int16_t s16 = 0x1234;

int main(void) {
    crc32_gentab();
    transparent_crc(safe_rshift_func_uint8_t_u_u(u8, 24), "u8 >> 24", 0);
    transparent_crc(safe_lshift_func_uint8_t_u_u(u8, 16), "u8 << 16", 0);
    transparent_crc(safe_rshift_func_uint8_t_u_s(u8, 15), "u8 >> 15", 0);
    transparent_crc(safe_lshift_func_int8_t_s_u(s8, 20), "s8 << 20", 0);
    transparent_crc(safe_rshift_func_int8_t_s_s(s8, 31), "s8 >> 31", 0);
    transparent_crc(safe_rshift_func_uint16_t_u_u(u16, 16), "u16 >> 16", 0);
    transparent_crc(safe_lshift_func_uint16_t_u_s(u16, 17), "u16 << 17", 0);
    transparent_crc(safe_rshift_func_uint16_t_u_u(u16, 15), "u16 >> 15", 0);
    transparent_crc(safe_lshift_func_int16_t_s_s(s16, 25), "s16 << 25", 0);
    transparent_crc(safe_rshift_func_int16_t_s_u(s16, 16), "s16 >> 16", 0);
    transparent_crc(safe_rshift_func_int16_t_s_s(s16, 3), "s16 >> 3", 0);
    transparent_crc(safe_rshift_func_int16_t_s_s(s16, -1), "s16 >> -1", 0);
    platform_main_end(crc32_context ^ 0xFFFFFFFFUL, 0);
    return 0;
}
