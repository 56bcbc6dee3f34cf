// Branches and loops: dense switches (jump tables or compare chains),
// sparse ones of every width, loops that carry many values from one
// iteration to the next (phis of mixed widths), nested loops, recursion.
#include "tests/codegen/table/integer_types.h"
#include "tests/codegen/table/table.h"

using table::W;

extern "C" [[gnu::noinline]] int16_t DenseSwitch(uint8_t a) {
    switch (a % 12) {
        case 0:
            return 11;
        case 1:
            return -3;
        case 2:
            return 700;
        case 3:
            return 5;
        case 4:
            return -32768;
        case 5:
            return 42;
        case 6:
            return 6;
        case 7:
            return 0x1234;
        case 8:
            return -1;
        case 9:
            return 99;
        default:
            return int16_t(a);
    }
}

extern "C" [[gnu::noinline]] int32_t DenseSwitchSigned(int8_t a) {
    switch (a) {
        case -3:
            return 0x10000;
        case -2:
            return -70000;
        case -1:
            return 1;
        case 0:
            return 2;
        case 1:
            return 3;
        case 2:
            return 0x7FFFFFFF;
        case 3:
            return -5;
        case 4:
            return 77;
        default:
            return a * 3;
    }
}

#define SPARSE_SWITCH(S, T, c11, c12)                            \
    extern "C" [[gnu::noinline]] uint16_t SparseSwitch##S(T a) { \
        switch (a) {                                             \
            case T(0):                                           \
                return 1;                                        \
            case T(1):                                           \
                return 2;                                        \
            case T(-1):                                          \
                return 3;                                        \
            case T(0x7F):                                        \
                return 4;                                        \
            case T(0x80):                                        \
                return 5;                                        \
            case T(0x100):                                       \
                return 6;                                        \
            case T(0x7FFF):                                      \
                return 7;                                        \
            case T(0x8000):                                      \
                return 8;                                        \
            case T(0x10000):                                     \
                return 9;                                        \
            case T(0x80000000u):                                 \
                return 10;                                       \
            case T(c11):                                         \
                return 11;                                       \
            case T(c12):                                         \
                return 12;                                       \
            default:                                             \
                return uint16_t(W(a) & 0xFFu);                   \
        }                                                        \
    }
// The narrow types fold some case values together, so they get the three
// that stay apart.
extern "C" [[gnu::noinline]] uint16_t SparseSwitchU8(uint8_t a) {
    switch (a) {
        case 0:
            return 1;
        case 0x7F:
            return 4;
        case 0xFF:
            return 3;
        case 0x80:
            return 5;
        default:
            return a;
    }
}
SPARSE_SWITCH(I32, int32_t, 0x12345678, 0xFFFF0000u)
SPARSE_SWITCH(U32, uint32_t, 0x12345678, 0xFFFF0000u)
SPARSE_SWITCH(I64, int64_t, 0x100000000ull, 0xFFFFFFFF00000000ull)
SPARSE_SWITCH(U64, uint64_t, 0x100000000ull, 0xFFFFFFFF00000000ull)
extern "C" [[gnu::noinline]] uint16_t SparseSwitchI16(int16_t a) {
    switch (a) {
        case 0:
            return 1;
        case 1:
            return 2;
        case -1:
            return 3;
        case 0x7F:
            return 4;
        case 0x80:
            return 5;
        case 0x100:
            return 6;
        case 0x7FFF:
            return 7;
        case -0x7FFF - 1:
            return 8;
        case -300:
            return 9;
        default:
            return uint16_t(a ^ 0x5A5A);
    }
}

// Many values live around the loop: mixed widths, some only on some paths.
extern "C" [[gnu::noinline]] uint32_t ManyPhis(uint16_t n, uint32_t seed) {
    uint8_t a = uint8_t(seed);
    uint16_t b = uint16_t(seed >> 8);
    uint32_t c = seed;
    int16_t d = -7;
    uint64_t e = 0x0123456789ABCDEFull;
    int8_t f = 3;
    uint16_t g = 1;
    for (uint16_t i = 0; i < n % 40; ++i) {
        uint8_t a2 = uint8_t(a + b);
        uint16_t b2 = uint16_t(b ^ uint16_t(c >> 3));
        uint32_t c2 = c * 33u + a;
        if (c & 1) {
            d = int16_t(d - f);
            e ^= e << 5;
        } else {
            f = int8_t(f + 1);
            e += c2;
        }
        g = uint16_t(g + (i & 3) + d);
        a = a2;
        b = b2;
        c = c2;
    }
    return c ^ uint32_t(e >> 32) ^ uint32_t(e) ^ a ^ (uint32_t(b) << 8) ^ uint32_t(d) ^
           uint32_t(f) ^ (uint32_t(g) << 16);
}

extern "C" [[gnu::noinline]] uint32_t GreatestCommonDivisor(uint32_t a, uint32_t b) {
    while (b != 0) {
        uint32_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

extern "C" [[gnu::noinline]] uint16_t CollatzSteps(uint32_t a) {
    uint16_t steps = 0;
    a = (a & 0xFFFF) + 1;
    while (a != 1 && steps < 500) {
        a = (a & 1) ? 3 * a + 1 : a / 2;
        ++steps;
    }
    return steps;
}

extern "C" [[gnu::noinline]] uint8_t CountBits(uint64_t a) {
    uint8_t n = 0;
    for (; a; a &= a - 1) ++n;
    return n;
}

extern "C" [[gnu::noinline]] uint32_t ReverseBits(uint32_t a) {
    uint32_t r = 0;
    for (int8_t i = 0; i < 32; ++i) {
        r = (r << 1) | (a & 1);
        a >>= 1;
    }
    return r;
}

extern "C" [[gnu::noinline]] uint16_t Crc16(uint32_t a, uint8_t length) {
    uint16_t crc = 0xFFFF;
    for (uint8_t i = 0; i < length % 9; ++i) {
        crc ^= uint16_t(uint8_t(a >> (8 * (i & 3))) << 8);
        for (uint8_t bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

extern "C" [[gnu::noinline]] int32_t NestedLoops(uint8_t rows, uint8_t columns) {
    int32_t total = 0;
    for (int16_t r = 0; r < rows % 9; ++r)
        for (int16_t c = 0; c < columns % 11; ++c) {
            if ((r ^ c) & 1) continue;
            total += int32_t(r) * 1000 - c;
            if (total > 20000) break;
        }
    return total;
}

extern "C" [[gnu::noinline]] uint32_t Fibonacci(uint8_t n) {
    n %= 24;
    return n < 2 ? n : Fibonacci(uint8_t(n - 1)) + Fibonacci(uint8_t(n - 2));
}

extern "C" [[gnu::noinline]] int64_t Power(int64_t base, uint8_t exponent) {
    int64_t result = 1;
    for (exponent %= 70; exponent; exponent >>= 1) {
        if (exponent & 1) result = int64_t(W(result) * W(base));
        base = int64_t(W(base) * W(base));
    }
    return result;
}

// Short-circuit conditions on several widths.
extern "C" [[gnu::noinline]] int8_t Classify(int32_t a, uint16_t b, int64_t c) {
    if (a < 0 && b > 100) return 1;
    if (a == 0 || c < -5) return 2;
    if ((a > 1000 && b != 0) || c == 0x100000000ll) return 3;
    if (b & 0x8000) return 4;
    return int8_t(a & 0x3F);
}

// Dense switches whose cases compute rather than return constants, so that
// they stay switches (a table of jumps): from a low bound above 0 over a
// word, and over a byte with its high bits set by the caller.
extern "C" [[gnu::noinline]] uint16_t DenseSwitchFromLow(uint16_t a, uint16_t b) {
    switch (a) {
        case 10:
            return uint16_t(b + 1);
        case 11:
            return uint16_t(b * 3);
        case 12:
            return uint16_t(b >> 2);
        case 13:
            return uint16_t(b ^ 0x5555);
        case 15:
            return uint16_t(b - a);
        case 16:
            return uint16_t(b << 3);
        case 17:
            return uint16_t(~b);
        default:
            return a;
    }
}

extern "C" [[gnu::noinline]] uint16_t DenseSwitchByte(uint8_t a, uint16_t b) {
    switch (a) {
        case 0:
            return uint16_t(b + 7);
        case 1:
            return uint16_t(b * 5);
        case 2:
            return uint16_t(b >> 1);
        case 3:
            return uint16_t(b | 0x0F0F);
        case 4:
            return uint16_t(b - 9);
        case 6:
            return uint16_t(b & a);
        default:
            return uint16_t(b ^ a);
    }
}

// Cases on both sides of 0: the table spans them in the signed order.
extern "C" [[gnu::noinline]] uint16_t DenseSwitchAroundZero(int16_t a, uint16_t b) {
    switch (a) {
        case -3:
            return uint16_t(b * 7);
        case -2:
            return uint16_t(b + 1000);
        case -1:
            return uint16_t(b >> 3);
        case 0:
            return uint16_t(b ^ 0xA5A5);
        case 1:
            return uint16_t(b - 77);
        case 3:
            return uint16_t(b << 2);
        default:
            return uint16_t(a);
    }
}

// A scanner's state machine: the state only ever holds its few constants,
// so the table needs no bound check; counters that grow on a compare, and
// character classes of ands and ors of compares.
extern "C" [[gnu::noinline]] uint32_t ScanStates(uint32_t seed, uint16_t length) {
    static const char alphabet[] = "ab_Z09 \"*/x\n+";
    uint16_t x = uint16_t(seed), state = 0, value = 0, words = 0, numbers = 0, marks = 0;
    uint16_t quotes = 0, high = 0;
    for (uint16_t i = 0; i < length % 200; ++i) {
        x = uint16_t(x * 25173u + 13849u);
        char c = alphabet[(x >> 8) % (sizeof alphabet - 1)];
        high += c > 'Y';
        quotes += c == '"';
        switch (state) {
            case 1:
                if (c >= '0' && c <= '9') {
                    value = uint16_t(value * 10 + (c - '0'));
                    continue;
                }
                ++numbers;
                break;
            case 2:
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') continue;
                ++words;
                break;
            case 3:
                state = c == '"' ? 0 : 3;
                continue;
            case 4:
                state = c == '*' ? 5 : 0;
                continue;
            case 5:
                if (c == '/') state = 0;
                continue;
        }
        if (c >= '0' && c <= '9') {
            state = 1;
            value = uint16_t(c - '0');
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
            state = 2;
        } else if (c == '"') {
            state = 3;
        } else if (c == '/') {
            state = 4;
        } else {
            state = 0;
            if (c > ' ') ++marks;
        }
    }
    return (uint32_t(words) << 24) ^ (uint32_t(numbers) << 16) ^ (uint32_t(marks) << 8) ^ value ^
           (uint32_t(state) << 28) ^ (uint32_t(quotes) << 12) ^ (uint32_t(high) << 4);
}

extern "C" int TableMain() {
    TABLE_RUN(DenseSwitch);
    TABLE_RUN(DenseSwitchSigned);
    TABLE_RUN(SparseSwitchU8);
    TABLE_RUN(SparseSwitchI16);
    TABLE_RUN(SparseSwitchI32);
    TABLE_RUN(SparseSwitchU32);
    TABLE_RUN(SparseSwitchI64);
    TABLE_RUN(SparseSwitchU64);
    TABLE_RUN(ManyPhis);
    TABLE_RUN(GreatestCommonDivisor);
    TABLE_RUN(CollatzSteps);
    TABLE_RUN(CountBits);
    TABLE_RUN(ReverseBits);
    TABLE_RUN(Crc16);
    TABLE_RUN(NestedLoops);
    TABLE_RUN(Fibonacci);
    TABLE_RUN(Power);
    TABLE_RUN(Classify);
    TABLE_RUN(DenseSwitchFromLow);
    TABLE_RUN(DenseSwitchByte);
    TABLE_RUN(DenseSwitchAroundZero);
    TABLE_RUN(ScanStates);
    return 0;
}
