// String hashing: FNV-1a, and a block hash of our own in the manner of
// Murmur (multiply, rotate, fold in four bytes at a time, then a finalising
// avalanche), over generated identifiers; the checksum folds in how evenly
// each spreads the keys over 64 buckets.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

uint32_t Fnv1a(const char* text, uint8_t length) {
    uint32_t hash = 2166136261u;
    for (uint8_t i = 0; i < length; ++i) {
        hash ^= uint8_t(text[i]);
        hash *= 16777619u;
    }
    return hash;
}

inline uint32_t RotateLeft(uint32_t value, uint8_t count) {
    return value << count | value >> (32 - count);
}

uint32_t BlockHash(const char* text, uint8_t length, uint32_t seed) {
    const uint32_t m1 = 0xCC9E2D51u, m2 = 0x1B873593u;
    uint32_t hash = seed;
    uint8_t i = 0;
    for (; uint8_t(i + 4) <= length; i = uint8_t(i + 4)) {
        uint32_t block = uint32_t(uint8_t(text[i])) | uint32_t(uint8_t(text[i + 1])) << 8 |
                         uint32_t(uint8_t(text[i + 2])) << 16 |
                         uint32_t(uint8_t(text[i + 3])) << 24;
        block *= m1;
        block = RotateLeft(block, 15);
        block *= m2;
        hash ^= block;
        hash = RotateLeft(hash, 13);
        hash = hash * 5 + 0xE6546B64u;
    }
    uint32_t tail = 0;
    for (uint8_t shift = 0; i < length; ++i, shift = uint8_t(shift + 8))
        tail |= uint32_t(uint8_t(text[i])) << shift;
    if (tail) {
        tail *= m1;
        tail = RotateLeft(tail, 15);
        hash ^= tail * m2;
    }
    hash ^= length;
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    return hash ^ (hash >> 16);
}

// Identifiers like a program's symbols: a prefix, a running number in
// decimal, a suffix of varying length.
uint8_t MakeKey(char* key, uint16_t n) {
    const char* prefixes[] = {"get", "set", "is", "on", "make", "read", "write"};
    uint8_t length = 0;
    for (const char* p = prefixes[n % 7]; *p; ++p) key[length++] = *p;
    char digits[6];
    uint8_t count = 0;
    for (uint16_t v = n; v; v = uint16_t(v / 10)) digits[count++] = char('0' + v % 10);
    while (count) key[length++] = digits[--count];
    for (uint8_t extra = uint8_t(n % 5); extra; --extra) key[length++] = char('a' + extra);
    return length;
}

uint32_t Spread(const uint16_t* buckets) {
    // The sum of squares: the fewer collisions, the smaller.
    uint32_t sum = 0;
    for (uint8_t i = 0; i < 64; ++i) sum += uint32_t(buckets[i]) * buckets[i];
    return sum;
}

}  // namespace

int main() {
    uint16_t fnvBuckets[64] = {}, blockBuckets[64] = {};
    uint32_t combined = 0;
    char key[24];
    for (uint16_t n = 0; n < 600; ++n) {
        uint8_t length = MakeKey(key, n);
        uint32_t fnv = Fnv1a(key, length);
        uint32_t block = BlockHash(key, length, n & 3);
        ++fnvBuckets[fnv & 63];
        ++blockBuckets[block >> 26];
        combined = (combined ^ fnv) * 31 + block;
    }
    // Published values: FNV-1a of "a", and of the empty string (the offset basis).
    uint32_t known = (Fnv1a("a", 1) ^ 0xE40C292Cu) | (Fnv1a("", 0) ^ 2166136261u);
    corpus::PrintChecksum("hashes",
                          combined ^ Spread(fnvBuckets) << 16 ^ Spread(blockBuckets) ^ known);
    return 0;
}
