/* What every benchmark kernel shares: fixed-width types that mean the same
   to bcc (no <stdint.h>), to clang for the 8086 and to the host compiler,
   a seed the optimiser cannot see through, and the one line of output. */
#ifndef BENCH_BENCH_H
#define BENCH_BENCH_H

#if defined(__BCC__)
typedef unsigned char u8;
typedef unsigned int u16;
typedef int i16;
typedef unsigned long u32;
typedef long i32;
/* bcc knows neither qualifier; without them the code means the same to it. */
#define const
#define volatile
#define BENCH_NOINLINE
#else
#include <stdint.h>
typedef uint8_t u8;
typedef uint16_t u16;
typedef int16_t i16;
typedef uint32_t u32;
typedef int32_t i32;
#define BENCH_NOINLINE __attribute__((noinline))
#endif

/* A value read at run time, so that no compiler folds a kernel's work into
   its answer. */
u16 bench_seed(void);

/* The program's whole output: "NAME XXXXXXXX\n", the checksum in hex. */
void bench_checksum(const char* name, u32 value);

#endif
