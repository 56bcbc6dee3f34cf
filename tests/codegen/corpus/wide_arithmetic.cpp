// 64-bit integers: a xorshift64* generator, modular exponentiation and a
// Miller-Rabin primality test with 32-bit moduli (products need 64 bits),
// the binary gcd, signed division and remainder of every sign, and a
// 64-bit square root by bisection.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

uint64_t Next(uint64_t& state) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

uint32_t PowerModulo(uint32_t base, uint32_t exponent, uint32_t modulus) {
    uint64_t result = 1, b = base % modulus;
    while (exponent) {
        if (exponent & 1) result = result * b % modulus;
        b = b * b % modulus;
        exponent >>= 1;
    }
    return uint32_t(result);
}

// These four witnesses decide every n below 2^32.
const uint32_t smallPrimes[] = {2, 3, 5, 7};

bool IsPrime(uint32_t n) {
    if (n < 2) return false;
    for (uint32_t p : smallPrimes) {
        if (n % p == 0) return n == p;
    }
    uint32_t d = n - 1;
    uint8_t shifts = 0;
    while (!(d & 1)) {
        d >>= 1;
        ++shifts;
    }
    for (uint32_t witness : smallPrimes) {
        uint64_t x = PowerModulo(witness, d, n);
        if (x == 1 || x == n - 1) continue;
        bool composite = true;
        for (uint8_t r = 1; r < shifts && composite; ++r) {
            x = x * x % n;
            if (x == n - 1) composite = false;
        }
        if (composite) return false;
    }
    return true;
}

uint64_t BinaryGcd(uint64_t a, uint64_t b) {
    if (!a) return b;
    if (!b) return a;
    uint8_t common = 0;
    while (!((a | b) & 1)) {
        a >>= 1;
        b >>= 1;
        ++common;
    }
    while (!(a & 1)) a >>= 1;
    while (b) {
        while (!(b & 1)) b >>= 1;
        if (a > b) {
            uint64_t t = a;
            a = b;
            b = t;
        }
        b -= a;
    }
    return a << common;
}

uint32_t SquareRoot(uint64_t n) {
    uint64_t low = 0, high = 0xFFFFFFFFull;
    while (low < high) {
        uint64_t middle = (low + high + 1) >> 1;
        if (middle * middle <= n)
            low = middle;
        else
            high = middle - 1;
    }
    return uint32_t(low);
}

uint32_t Fold(uint32_t sum, uint64_t value) {
    return (sum ^ uint32_t(value)) * 0x01000193u ^ uint32_t(value >> 32);
}

}  // namespace

int main() {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    uint32_t sum = 0;
    for (uint8_t i = 0; i < 20; ++i) sum = Fold(sum, Next(state));
    // Primes among a run of odd numbers near 2^31, and a few that fool a
    // Fermat test (Carmichael numbers).
    uint16_t primes = 0;
    for (uint32_t n = 2147483501u; n < 2147483647u; n += 2) primes = uint16_t(primes + IsPrime(n));
    uint32_t wrong = IsPrime(561) + IsPrime(41041) + IsPrime(825265) + !IsPrime(2147483647u) +
                     !IsPrime(65521) + IsPrime(4294967295u);
    for (uint8_t i = 0; i < 12; ++i) {
        uint64_t a = Next(state) >> (i * 3), b = (Next(state) >> (i * 2)) | 1;
        sum = Fold(sum, BinaryGcd(a * 12, b * 18));
        sum = Fold(sum, SquareRoot(a));
    }
    const int64_t dividends[] = {7, -7, 1000000000007ll, -1000000000007ll, INT64_MIN + 1};
    const int64_t divisors[] = {2, -2, 3, -1000003, 65536};
    for (int64_t a : dividends) {
        for (int64_t b : divisors) {
            sum = Fold(sum, uint64_t(a / b));
            sum = Fold(sum, uint64_t(a % b));
        }
    }
    // 2^64 - 1 is 3 * 5 * 17 * 257 * 641 * 65537 * 6700417.
    wrong += BinaryGcd(0xFFFFFFFFFFFFFFFFull, 641ull * 6700417ull * 4) != 641ull * 6700417ull;
    wrong += SquareRoot(0xFFFFFFFE00000001ull) != 0xFFFFFFFFu;
    corpus::PrintChecksum("wide_arithmetic", sum ^ primes ^ wrong << 28);
    return 0;
}
