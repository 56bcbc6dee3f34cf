/* Stands in for Csmith's own runtime header, so that a generated program
 * needs no C library on either side of the comparison: the checksum is
 * printed through csmith_putchar, which each side defines (the UART on the
 * AVR reference, int 21h on the 8086). Everything else is as Csmith's
 * runtime computes it: the same CRC-32 over the same values. */
#ifndef CSMITH_H
#define CSMITH_H

#include <float.h>
#include <limits.h>
#include <stdint.h>

void csmith_putchar(char c);

#define printf(...) ((void)0)
#define fprintf(...) ((void)0)
#define strcmp(a, b) 1
#define fabsf(x) __builtin_fabsf(x)
#define fabs(x) __builtin_fabs(x)

#define STATIC static
#define COUNT(n)
#define TC
#define SAFE
#define UNDEFINED(value) (value)
#define LOG_INDEX
#define LOG_EXEC
#define FUNC_NAME(x) (safe_##x)
#include "safe_math.h"
#undef FUNC_NAME

#define INT_BIT (sizeof(int) * CHAR_BIT)

/* safe_math.h lets an 8- or 16-bit shift through for any count below 32,
 * as its authors' 32-bit int allows; but the operand is promoted to int, so
 * with a 16-bit int a count of 16 to 31 is undefined, and an optimiser may
 * turn the whole expression into anything (LLVM does, avr-gcc does not).
 * Such a count gets the same answer as any other shift safe_math.h refuses:
 * the left operand unchanged. On a host with a 32-bit int nothing changes. */
#define CSMITH_INT_SHIFT(name, type, count_type)                                             \
    static type csmith_int_##name(type left, count_type right) {                             \
        return ((long)right < 0 || (long)right >= (long)INT_BIT) ? left                      \
                                                                 : safe_##name(left, right); \
    }
#define CSMITH_INT_SHIFTS(type, sign)                                     \
    CSMITH_INT_SHIFT(lshift_func_##type##_##sign##_s, type, int)          \
    CSMITH_INT_SHIFT(lshift_func_##type##_##sign##_u, type, unsigned int) \
    CSMITH_INT_SHIFT(rshift_func_##type##_##sign##_s, type, int)          \
    CSMITH_INT_SHIFT(rshift_func_##type##_##sign##_u, type, unsigned int)
CSMITH_INT_SHIFTS(int8_t, s)
CSMITH_INT_SHIFTS(uint8_t, u)
CSMITH_INT_SHIFTS(int16_t, s)
CSMITH_INT_SHIFTS(uint16_t, u)
/* Defined after the functions above, so that only the program's calls go
 * through the check. */
#define safe_lshift_func_int8_t_s_s(l, r) csmith_int_lshift_func_int8_t_s_s(l, r)
#define safe_lshift_func_int8_t_s_u(l, r) csmith_int_lshift_func_int8_t_s_u(l, r)
#define safe_rshift_func_int8_t_s_s(l, r) csmith_int_rshift_func_int8_t_s_s(l, r)
#define safe_rshift_func_int8_t_s_u(l, r) csmith_int_rshift_func_int8_t_s_u(l, r)
#define safe_lshift_func_uint8_t_u_s(l, r) csmith_int_lshift_func_uint8_t_u_s(l, r)
#define safe_lshift_func_uint8_t_u_u(l, r) csmith_int_lshift_func_uint8_t_u_u(l, r)
#define safe_rshift_func_uint8_t_u_s(l, r) csmith_int_rshift_func_uint8_t_u_s(l, r)
#define safe_rshift_func_uint8_t_u_u(l, r) csmith_int_rshift_func_uint8_t_u_u(l, r)
#define safe_lshift_func_int16_t_s_s(l, r) csmith_int_lshift_func_int16_t_s_s(l, r)
#define safe_lshift_func_int16_t_s_u(l, r) csmith_int_lshift_func_int16_t_s_u(l, r)
#define safe_rshift_func_int16_t_s_s(l, r) csmith_int_rshift_func_int16_t_s_s(l, r)
#define safe_rshift_func_int16_t_s_u(l, r) csmith_int_rshift_func_int16_t_s_u(l, r)
#define safe_lshift_func_uint16_t_u_s(l, r) csmith_int_lshift_func_uint16_t_u_s(l, r)
#define safe_lshift_func_uint16_t_u_u(l, r) csmith_int_lshift_func_uint16_t_u_u(l, r)
#define safe_rshift_func_uint16_t_u_s(l, r) csmith_int_rshift_func_uint16_t_u_s(l, r)
#define safe_rshift_func_uint16_t_u_u(l, r) csmith_int_rshift_func_uint16_t_u_u(l, r)
#define _CSMITH_BITFIELD(x) (((x) > INT_BIT) ? ((x) % INT_BIT) : (x))

static uint32_t crc32_tab[256];
static uint32_t crc32_context = 0xFFFFFFFFUL;

static void crc32_gentab(void) {
    const uint32_t poly = 0xEDB88320UL;
    for (int i = 0; i < 256; i++) {
        uint32_t crc = (uint32_t)i;
        for (int j = 8; j > 0; j--) crc = (crc & 1) ? (crc >> 1) ^ poly : crc >> 1;
        crc32_tab[i] = crc;
    }
}

static void crc32_byte(uint8_t b) {
    crc32_context = ((crc32_context >> 8) & 0x00FFFFFF) ^ crc32_tab[(crc32_context ^ b) & 0xFF];
}

static void crc32_8bytes(uint64_t val) {
    for (int shift = 0; shift < 64; shift += 8) crc32_byte((uint8_t)(val >> shift));
}

static void transparent_crc(uint64_t val, char* vname, int flag) {
    (void)vname;
    (void)flag;
    crc32_8bytes(val);
}

static void transparent_crc_bytes(char* ptr, int nbytes, char* vname, int flag) {
    (void)vname;
    (void)flag;
    for (int i = 0; i < nbytes; i++) crc32_byte((uint8_t)ptr[i]);
}

static void platform_main_begin(void) {}

static void platform_main_end(uint32_t crc, int flag) {
    static const char prefix[] = "checksum = ";
    (void)flag;
    for (const char* p = prefix; *p; p++) csmith_putchar(*p);
    for (int shift = 28; shift >= 0; shift -= 4)
        csmith_putchar("0123456789ABCDEF"[(crc >> shift) & 0xF]);
    csmith_putchar('\n');
}

#endif
