/* The kernels' output, kept out of line so that it is no part of any
   kernel's own code. Each build has its own way to write a character: the
   host's stdio, the test start-up's int 21h 02h for ir86's images
   (csmith_putchar), bcc_start.s's for bcc's. */
#include "bench/bench.h"

#if defined(__MSP430__)
void csmith_putchar(char c);
#define BENCH_PUT(c) csmith_putchar(c)
#elif defined(__BCC__)
void bench_putchar(int c);
#define BENCH_PUT(c) bench_putchar(c)
#else
#include <stdio.h>
#define BENCH_PUT(c) putchar(c)
#endif

volatile u16 bench_seed_value = 0x2F1Bu;

BENCH_NOINLINE u16 bench_seed(void) { return bench_seed_value; }

BENCH_NOINLINE void bench_checksum(const char *name, u32 value) {
    int shift;
    while (*name) BENCH_PUT(*name++);
    BENCH_PUT(' ');
    for (shift = 28; shift >= 0; shift -= 4) {
        int digit = (int)((value >> shift) & 15);
        BENCH_PUT(digit < 10 ? '0' + digit : 'A' + digit - 10);
    }
    BENCH_PUT('\n');
}
