// Copies and fills written as REP MOVS and REP STOS, one after another and
// with the pointers and counts used again after them: the string
// instructions leave SI, DI and CX changed, so what the function needs of
// them must come from elsewhere.
#include "tests/codegen/table/table.h"

extern "C" void* memcpy(void* to, const void* from, decltype(sizeof 0) count);
extern "C" void* memset(void* to, int value, decltype(sizeof 0) count);

namespace {

const uint8_t source[32] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3,
                            2, 3, 8, 4, 6, 2, 6, 4, 3, 3, 8, 3, 2, 7, 9, 5};
uint8_t first[32], second[32];

uint16_t Sum(uint16_t s) {
    for (uint8_t i = 0; i < 32; ++i) s = uint16_t(s * 31u + first[i] + 3u * second[i]);
    return s;
}

}  // namespace

// the same source and count twice
extern "C" [[gnu::noinline]] uint16_t CopyTwice(uint8_t offset, uint8_t count) {
    memset(first, 0, sizeof first);
    memset(second, 0, sizeof second);
    const uint8_t* from = source + (offset & 15);
    uint16_t n = count & 15;
    memcpy(first, from, n);
    memcpy(second, from, n);
    return Sum(uint16_t(n + uint16_t(from - source)));
}

// two fills, the second where the first ended, and the count used after them
extern "C" [[gnu::noinline]] uint16_t FillTwice(uint16_t value, uint8_t count) {
    memset(first, 0, sizeof first);
    memset(second, 0, sizeof second);
    uint16_t n = count & 15;
    memset(first, value & 0xFF, n);
    memset(first + n, value >> 8, n);
    memset(second, value & 0xFF, 8);
    return Sum(uint16_t(n * 7u + value));
}

// words copied and the destination read again through the same pointer
extern "C" [[gnu::noinline]] uint16_t CopyWordsAndRead(uint8_t offset, uint16_t extra) {
    uint8_t* to = first + (offset & 7) * 2;
    memcpy(to, source + 4, 12);
    memcpy(second, source + 8, 12);
    return uint16_t(to[0] + to[11] * 5u + second[3] + extra + uint16_t(to - first));
}

extern "C" int TableMain() {
    TABLE_RUN(CopyTwice);
    TABLE_RUN(FillTwice);
    TABLE_RUN(CopyWordsAndRead);
    return 0;
}
