// Loads and stores through pointers of every width (unaligned ones too),
// globals with and without initial values, tables of pointers, volatile
// accesses, and the memory functions with constant and variable sizes.
#include "tests/codegen/table/integer_types.h"
#include "tests/codegen/table/table.h"

using table::W;

extern "C" void* memcpy(void* to, const void* from, decltype(sizeof 0) count);
extern "C" void* memset(void* to, int value, decltype(sizeof 0) count);
extern "C" void* memmove(void* to, const void* from, decltype(sizeof 0) count);

namespace {

uint8_t bytes[40];
int16_t words[12] = {1, -2, 300, -400, 0x7FFF, -0x7FFF - 1, 7, 8, 9, 10, 11, 12};
int32_t longs[6] = {0x12345678, -1, 0, 0x10000, -0x10000, 77};
uint64_t quads[4] = {0x0123456789ABCDEFull, 0, ~0ull, 0x8000000000000000ull};
int16_t* const wordPointers[] = {&words[0], &words[5], &words[11], nullptr};
const char text[] = "The quick brown fox";
const char* const texts[] = {text, text + 4, text + 10, "jumps"};
volatile uint16_t device;

struct [[gnu::packed]] Unaligned {
    uint8_t pad;
    uint16_t word;
    uint32_t wide;
    uint64_t quad;
};
Unaligned unaligned;

}  // namespace

struct Block {
    static constexpr bool IsRecord = true;
    uint8_t b[17];
    template <typename V>
    void Each(V&& v) {
        v(b);
    }
};

extern "C" [[gnu::noinline]] int16_t StoreLoadWords(uint8_t i, int16_t v) {
    int16_t* p = &words[i % 12];
    int16_t old = *p;
    *p = v;
    return int16_t(W(old) + W(words[(i + 1) % 12]) + W(p[0]));
}

extern "C" [[gnu::noinline]] int32_t StoreLoadLongs(uint8_t i, int32_t v) {
    int32_t* p = longs + i % 6;
    int32_t old = p[0];
    *p = int32_t(W(*p) ^ W(v));
    return int32_t(W(old) - W(longs[(i + 2) % 6]));
}

extern "C" [[gnu::noinline]] uint64_t StoreLoadQuads(uint8_t i, uint64_t v) {
    uint64_t* p = &quads[i & 3];
    uint64_t old = *p;
    *p += v;
    return old ^ quads[(i + 1) & 3];
}

extern "C" [[gnu::noinline]] uint32_t ByteViews(uint8_t i, uint32_t v) {
    uint8_t* p = bytes + i % 36;
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
    uint32_t back;
    memcpy(&back, bytes + (i + 1) % 36, 4);
    return back ^ bytes[i % 40];
}

extern "C" [[gnu::noinline]] uint64_t UnalignedFields(uint16_t w, uint32_t l, uint64_t q) {
    Unaligned before = unaligned;
    unaligned.word = uint16_t(unaligned.word + w);
    unaligned.wide ^= l;
    unaligned.quad = unaligned.quad * 3u + q;
    return before.word ^ before.wide ^ before.quad ^ unaligned.quad;
}

extern "C" [[gnu::noinline]] int16_t ThroughPointerTable(uint8_t i, int16_t v) {
    int16_t* p = wordPointers[i & 3];
    if (!p) return -1;
    *p = int16_t(*p + v);
    return *wordPointers[(i + 1) % 3];
}

extern "C" [[gnu::noinline]] uint8_t TextCharacter(uint8_t which, uint8_t at) {
    const char* t = texts[which & 3];
    uint8_t n = 0;
    while (t[n]) ++n;
    return uint8_t(t[at % n]);
}

extern "C" [[gnu::noinline]] uint16_t VolatileAccess(uint16_t v) {
    device = v;
    device = uint16_t(device + 1);
    uint16_t a = device;
    return uint16_t(a ^ device);
}

extern "C" [[gnu::noinline]] Block CopyPart(Block from, uint8_t count) {
    Block to;
    memset(to.b, 0xA5, sizeof to.b);
    memcpy(to.b, from.b, count % 18);
    return to;
}

extern "C" [[gnu::noinline]] Block FillPart(uint8_t value, uint8_t at, uint8_t count) {
    Block to;
    memset(to.b, 0, sizeof to.b);
    at %= 17;
    memset(to.b + at, value, count % (18 - at));
    return to;
}

extern "C" [[gnu::noinline]] Block MoveOverlapping(Block b, uint8_t from, uint8_t to) {
    from %= 9;
    to %= 9;
    memmove(b.b + to, b.b + from, 8);
    return b;
}

// Struct assignment: the front end's own memcpy of a constant size.
extern "C" [[gnu::noinline]] Block CopyWhole(Block b, uint8_t at) {
    Block copies[2];
    copies[0] = b;
    copies[1] = copies[0];
    copies[1].b[at % 17] ^= 0xFF;
    return copies[1];
}

extern "C" int TableMain() {
    TABLE_RUN(StoreLoadWords);
    TABLE_RUN(StoreLoadLongs);
    TABLE_RUN(StoreLoadQuads);
    TABLE_RUN(ByteViews);
    TABLE_RUN(UnalignedFields);
    TABLE_RUN(ThroughPointerTable);
    TABLE_RUN(TextCharacter);
    TABLE_RUN(VolatileAccess);
    TABLE_RUN(CopyPart);
    TABLE_RUN(FillPart);
    TABLE_RUN(MoveOverlapping);
    TABLE_RUN(CopyWhole);
    return 0;
}
