// Structs passed and returned by value (small ones the front end coerces
// to integers, large ones byval and sret), and calls with many arguments
// of mixed widths, both to functions the module exports and to its own.
#include "tests/codegen/table/integer_types.h"
#include "tests/codegen/table/table.h"

using table::W;

struct Pair8 {
    static constexpr bool IsRecord = true;
    int8_t low;
    uint8_t high;
    template <typename V>
    void Each(V&& v) {
        v(low), v(high);
    }
};

struct Mixed {
    static constexpr bool IsRecord = true;
    uint8_t tag;
    int32_t wide;
    int16_t narrow;
    uint8_t last;
    template <typename V>
    void Each(V&& v) {
        v(tag), v(wide), v(narrow), v(last);
    }
};

struct Large {
    static constexpr bool IsRecord = true;
    uint16_t words[7];
    int64_t total;
    uint8_t odd[3];
    template <typename V>
    void Each(V&& v) {
        v(words), v(total), v(odd);
    }
};

extern "C" [[gnu::noinline]] Pair8 SwapPair(Pair8 p) {
    return Pair8{int8_t(p.high), uint8_t(p.low)};
}

extern "C" [[gnu::noinline]] int16_t SumPair(Pair8 p, Pair8 q) {
    return int16_t(p.low + p.high - q.low * q.high);
}

extern "C" [[gnu::noinline]] Mixed StepMixed(Mixed m, int16_t by) {
    m.tag = uint8_t(m.tag + 1);
    m.wide = int32_t(W(m.wide) + W(int32_t(by)) * 3u);
    m.narrow = int16_t(m.narrow ^ by);
    m.last = uint8_t(m.last >> 1);
    return m;
}

extern "C" [[gnu::noinline]] Large Reverse(Large a) {
    Large r;
    for (int i = 0; i < 7; ++i) r.words[i] = a.words[6 - i];
    r.total = a.total;
    for (int i = 0; i < 7; ++i) r.total = int64_t(W(r.total) + a.words[i]);
    for (int i = 0; i < 3; ++i) r.odd[i] = uint8_t(a.odd[2 - i] + i);
    return r;
}

extern "C" [[gnu::noinline]] int32_t LargeAndScalars(int8_t a, Large l, uint32_t b, Mixed m) {
    return int32_t(W(int32_t(a)) + l.words[3] + W(int32_t(l.total >> 20)) + b + W(m.wide) +
                   W(int32_t(m.narrow)));
}

extern "C" [[gnu::noinline]] uint64_t EightArguments(int8_t a, uint16_t b, int32_t c, uint64_t d,
                                                     uint8_t e, int16_t f, uint32_t g, int64_t h) {
    return W(uint64_t(int64_t(a))) * 3u + b + W(uint64_t(int64_t(c))) + (d ^ 0xF0F0) + e * 7u +
           uint64_t(int64_t(f)) + (uint64_t(g) << 5) - uint64_t(h);
}

// Arguments used out of order and some not at all.
extern "C" [[gnu::noinline]] int16_t ShuffledArguments(int16_t a, int16_t b, int16_t c, int16_t d,
                                                       int16_t e, int16_t f, int16_t g) {
    (void)b;
    return int16_t(W(g) - W(a) + W(e) * 2u - W(c) + W(f) + W(d) - W(g) * W(a));
}

// The module's own functions: the code generator picks their convention.
namespace {

[[gnu::noinline]] int32_t InnerMany(int32_t a, int16_t b, uint8_t c, int64_t d, uint16_t e,
                                    int8_t f, uint32_t g, int16_t h, uint8_t i) {
    return int32_t(W(a) ^ W(int32_t(b)) ^ c ^ W(int32_t(d >> 7)) ^ e ^ W(int32_t(f)) ^ g ^
                   W(int32_t(h)) ^ i);
}

[[gnu::noinline]] Mixed InnerMake(uint8_t tag, int32_t wide) {
    return Mixed{tag, wide, int16_t(wide >> 3), uint8_t(tag ^ 0xFF)};
}

[[gnu::noinline]] uint32_t InnerDepth(uint32_t value, uint8_t depth) {
    return depth == 0 ? value : InnerDepth(value * 5u + depth, uint8_t(depth - 1)) ^ depth;
}

}  // namespace

extern "C" [[gnu::noinline]] int32_t CallsInner(int32_t a, int16_t b, uint8_t c) {
    int32_t x = InnerMany(a, b, c, int64_t(a) << 20, uint16_t(b), int8_t(c), uint32_t(a) >> 3,
                          int16_t(b + 1), uint8_t(c + 2));
    Mixed m = InnerMake(c, x);
    return int32_t(W(x) + W(m.wide) + m.tag + W(int32_t(m.narrow)) + m.last +
                   InnerDepth(uint32_t(a), uint8_t(c % 12)));
}

extern "C" int TableMain() {
    TABLE_RUN(SwapPair);
    TABLE_RUN(SumPair);
    TABLE_RUN(StepMixed);
    TABLE_RUN(Reverse);
    TABLE_RUN(LargeAndScalars);
    TABLE_RUN(EightArguments);
    TABLE_RUN(ShuffledArguments);
    TABLE_RUN(CallsInner);
    return 0;
}
