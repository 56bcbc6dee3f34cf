/* A product of 16-bit matrices with 32-bit sums: each term a 16x16->32
   signed multiply, the sums 32-bit adds, the indexes two-dimensional. The
   ranges keep every sum within 32 bits (|a| < 4097, |b| < 16385, 14 terms). */
#include "bench/bench.h"

#define N 14

static i16 a[N][N], b[N][N];
static i32 c[N][N];

static void Multiply(void) {
    u16 i, j, k;
    for (i = 0; i < N; ++i)
        for (j = 0; j < N; ++j) {
            i32 sum = 0;
            for (k = 0; k < N; ++k) sum += (i32)a[i][k] * b[k][j];
            c[i][j] = sum;
        }
}

int main(void) {
    u16 i, j, round, x = bench_seed();
    u32 check = 0;
    for (i = 0; i < N; ++i)
        for (j = 0; j < N; ++j) {
            x = (u16)(x * 25173u + 13849u);
            a[i][j] = (i16)((i16)(x >> 3) - 4096);
            x = (u16)(x * 25173u + 13849u);
            b[i][j] = (i16)((i16)(x >> 2) - 8000);
        }
    for (round = 0; round < 3; ++round) {
        Multiply();
        for (i = 0; i < N; ++i)
            for (j = 0; j < N; ++j) {
                check = (check << 2) + (check >> 9) + (u32)c[i][j];
                /* Offset to a positive value first: bcc gets the arithmetic shift of
                   an element wrong here (0 for -9630371 >> 18). */
                a[i][j] = (i16)((i16)((u32)((u32)c[i][j] + 0x40000000UL) >> 18) - 4096);
            }
    }
    bench_checksum("matrix", check);
    return 0;
}
