// Bit manipulation as hashing, graphics and protocol code does it: rotates
// of 8, 16 and 32 bits by constant and variable counts, a rotate-based
// pseudo-random generator, population counts, bit reversal, Gray codes and
// the lowest and highest set bits; rotates are checked against the same
// rotation done one bit at a time.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

inline uint8_t Rotl8(uint8_t v, uint8_t n) { return uint8_t(v << (n & 7) | v >> (-n & 7)); }
inline uint16_t Rotl16(uint16_t v, uint8_t n) { return uint16_t(v << (n & 15) | v >> (-n & 15)); }
inline uint32_t Rotl32(uint32_t v, uint8_t n) { return v << (n & 31) | v >> (-n & 31); }
inline uint32_t Rotr32(uint32_t v, uint8_t n) { return v >> (n & 31) | v << (-n & 31); }

uint32_t RotlSlowly(uint32_t v, uint8_t n) {
    for (uint8_t i = 0; i < (n & 31); ++i) v = v << 1 | v >> 31;
    return v;
}

// A small generator made of adds, rotates and exclusive ors.
struct Generator {
    uint32_t a, b, c, d;
    uint32_t Next() {
        uint32_t e = a - Rotl32(b, 27);
        a = b ^ Rotl32(c, 17);
        b = c + d;
        c = d + e;
        d = e + a;
        return d;
    }
};

uint8_t PopCount(uint32_t v) {
    v = v - (v >> 1 & 0x55555555u);
    v = (v & 0x33333333u) + (v >> 2 & 0x33333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0Fu;
    return uint8_t((v * 0x01010101u) >> 24);
}

uint32_t Reverse(uint32_t v) {
    v = (v >> 1 & 0x55555555u) | (v & 0x55555555u) << 1;
    v = (v >> 2 & 0x33333333u) | (v & 0x33333333u) << 2;
    v = (v >> 4 & 0x0F0F0F0Fu) | (v & 0x0F0F0F0Fu) << 4;
    v = (v >> 8 & 0x00FF00FFu) | (v & 0x00FF00FFu) << 8;
    return v >> 16 | v << 16;
}

uint16_t ToGray(uint16_t v) { return uint16_t(v ^ v >> 1); }
uint16_t FromGray(uint16_t g) {
    for (uint16_t shift = g >> 1; shift; shift >>= 1) g ^= shift;
    return g;
}

int8_t HighestBit(uint32_t v) {
    int8_t bit = -1;
    while (v) {
        v >>= 1;
        ++bit;
    }
    return bit;
}

}  // namespace

int main() {
    Generator generator = {0xF1EA5EEDu, 0x12345678u, 0x9ABCDEF0u, 0x0F1E2D3Cu};
    uint32_t sum = 0, wrong = 0;
    for (uint8_t i = 0; i < 100; ++i) {
        uint32_t v = generator.Next();
        uint8_t n = uint8_t(v >> 27 ^ i);
        sum = sum * 3 + Rotl32(v, n) + Rotr32(v, 5) + Rotl16(uint16_t(v), n) + Rotl8(uint8_t(v), 3);
        wrong += Rotl32(v, n) != RotlSlowly(v, n) || Rotr32(Rotl32(v, n), n) != v;
        sum ^= uint32_t(PopCount(v)) << (i & 15);
        wrong += PopCount(v) + PopCount(~v) != 32 || Reverse(Reverse(v)) != v;
        sum += Reverse(v) ^ uint32_t(HighestBit(v & (0u - v)) + 1) << 8;
    }
    for (uint16_t v = 0; v < 1024; ++v) {
        uint16_t g = ToGray(v);
        wrong += FromGray(g) != v || PopCount(uint32_t(g ^ ToGray(uint16_t(v + 1)))) != 1;
        sum += g;
    }
    wrong += HighestBit(0) != -1 || HighestBit(0x80000000u) != 31 || Reverse(1) != 0x80000000u;
    corpus::PrintChecksum("bit_tricks", sum ^ wrong << 28);
    return 0;
}
