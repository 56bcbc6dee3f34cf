/* 32-bit multiply and divide: a 32-bit linear congruential generator,
   unsigned and signed quotients and remainders by large and small
   divisors, greatest common divisors and decimal digits. bcc's signed
   32-bit division rounds toward minus infinity (as C89 allowed), C99's
   toward zero, so a signed quotient of operands of different signs is
   taken only where it is exact, and a signed remainder only of positive
   operands. */
#include "bench/bench.h"

static u32 Gcd(u32 a, u32 b) {
    while (b) {
        u32 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

static u16 DigitSum(u32 v) {
    u16 sum = 0;
    while (v) {
        sum = (u16)(sum + (u16)(v % 10));
        v /= 10;
    }
    return sum;
}

int main(void) {
    u32 x = (u32)bench_seed() * 7919UL + 1;
    u32 check = 0;
    u16 i;
    for (i = 0; i < 300; ++i) {
        u32 y, q;
        i32 s, t, d;
        x = x * 1103515245UL + 12345UL;
        y = x * 69069UL + 1;
        q = x / ((y >> 9) | 1);
        d = (i32)((y >> 20) | 1);
        s = (i32)(((x >> 12) - 0x80000UL) * (u32)d) / d;
        s += (i32)(x >> 1) / (i32)((y >> 3) | 1);
        t = (i32)(y >> 1) % (i32)(((x >> 20) & 0x7FF) + 3);
        check = check * 31 + q + (u32)s + (u32)t + x % 1000UL + Gcd(x >> 1, y >> 1) + DigitSum(y);
    }
    bench_checksum("muldiv32", check);
    return 0;
}
