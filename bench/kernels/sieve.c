/* Primes below a bound by crossing out multiples in a byte array: byte
   stores through an index, a 16-bit inner loop, and a count. */
#include "bench/bench.h"

#define LIMIT 8000

static u8 crossed[LIMIT + 1];

static u16 Sieve(u16 limit, u32 *sum) {
    u16 i, j, count = 0;
    for (i = 0; i <= limit; ++i) crossed[i] = 0;
    for (i = 2; (u32)i * i <= limit; ++i) {
        if (crossed[i]) continue;
        for (j = (u16)(i * i); j <= limit; j = (u16)(j + i)) crossed[j] = 1;
    }
    *sum = 0;
    for (i = 2; i <= limit; ++i) {
        if (!crossed[i]) {
            ++count;
            *sum += i;
        }
    }
    return count;
}

int main(void) {
    u16 round, count = 0;
    u32 sum = 0, total = 0;
    u16 limit = (u16)(LIMIT - (bench_seed() & 1));
    for (round = 0; round < 6; ++round) {
        count = (u16)(count + Sieve((u16)(limit - round * 7), &sum));
        total += sum;
    }
    bench_checksum("sieve", ((u32)count << 20) ^ total);
    return 0;
}
