// Vector arithmetic of the compilers' vector extension: element-wise
// operations, shuffles, compares into masks, elements read and written at
// constant and variable positions, vectors in memory and passed to and
// returned from a function of the module.
#include "tests/codegen/table/integer_types.h"
#include "tests/codegen/table/table.h"

using table::W;

typedef uint16_t Words4 __attribute__((vector_size(8)));
typedef int16_t Signed4 __attribute__((vector_size(8)));
typedef uint8_t Bytes8 __attribute__((vector_size(8)));
typedef uint32_t Longs2 __attribute__((vector_size(8)));

namespace {

Words4 stored[3];

[[gnu::noinline]] Words4 Step(Words4 v, Words4 by) { return (v * by + (v >> 3)) ^ by; }

uint16_t Fold(Words4 v) { return uint16_t(W(v[0]) * 7u + W(v[1]) * 5u + W(v[2]) * 3u + W(v[3])); }

}  // namespace

extern "C" [[gnu::noinline]] uint16_t VectorWords(uint16_t a, uint16_t b) {
    Words4 x = {a, b, uint16_t(a ^ b), 0x8001};
    Words4 y = {b, uint16_t(a + 1u), 3, a};
    Words4 z = Step(x, y);
    z = __builtin_shufflevector(z, x, 3, 4, 1, 6);
    return Fold(z - (x & y) + (x | 0x0F0F));
}

extern "C" [[gnu::noinline]] int16_t VectorCompare(int16_t a, int16_t b) {
    Signed4 x = {a, b, int16_t(a >> 1), -1};
    Signed4 y = {b, a, 0, int16_t(b >> 2)};
    Signed4 less = x < y;  // -1 or 0 in each element
    Signed4 larger = less ? y : x;
    return int16_t(W(larger[0]) + W(larger[1]) * 3u + W(larger[2]) * 9u + W(larger[3]) * 27u +
                   W(less[0] & 0x10) + W(less[3] & 0x100));
}

extern "C" [[gnu::noinline]] uint8_t VectorBytes(uint32_t a, uint8_t at) {
    Bytes8 x = {uint8_t(a), uint8_t(a >> 8), uint8_t(a >> 16), uint8_t(a >> 24), 1, 2, 3, 4};
    Bytes8 y = x + x * uint8_t(at | 1u);
    y[at % 8] = uint8_t(y[at % 8] ^ 0x5A);  // a variable position
    return uint8_t(y[0] ^ y[1] ^ y[2] ^ y[3] ^ y[4] ^ y[5] ^ y[6] ^ y[7] ^ y[(at + 3u) % 8]);
}

extern "C" [[gnu::noinline]] uint32_t VectorLongs(uint32_t a, uint32_t b) {
    Longs2 x = {a, b};
    Longs2 y = {b, uint32_t(a << 1)};
    Longs2 z = x * y + (x >> 7);
    return z[0] ^ (z[1] + 1u);
}

// Through memory: whole vectors stored, one loaded back and changed in place.
extern "C" [[gnu::noinline]] uint16_t VectorMemory(uint16_t a, uint8_t which) {
    for (int i = 0; i < 3; ++i) stored[i] = Words4{uint16_t(a + W(i)), uint16_t(i), a, 9};
    Words4* p = &stored[which % 3];
    *p = *p * 3 + stored[(which + 1u) % 3];
    return Fold(stored[0]) ^ Fold(stored[1]) ^ Fold(stored[2]);
}

extern "C" int TableMain() {
    TABLE_RUN(VectorWords);
    TABLE_RUN(VectorCompare);
    TABLE_RUN(VectorBytes);
    TABLE_RUN(VectorLongs);
    TABLE_RUN(VectorMemory);
    return 0;
}
