// The integer operations that the optimiser turns into intrinsics or odd
// widths: saturating and overflow-checked arithmetic, funnel shifts of two
// values, bit counts, byte swaps and reversals, clamps (min and max), and the
// idioms that leave an odd-width switch or a three-byte load and store.
#include "tests/codegen/table/integer_types.h"
#include "tests/codegen/table/table.h"

using table::Bits;
using table::IsSigned;
using table::Lowest;
using table::W;

namespace {

template <typename T>
constexpr T Highest = T(~Lowest<T>);

// An overflow-checked operation's result and whether it wrapped.
template <typename T>
struct Checked {
    static constexpr bool IsRecord = true;
    T value;
    bool overflow;
    template <typename V>
    void Each(V&& v) {
        v(value);
        v(overflow);
    }
};

template <typename T>
T SaturatedBound(T a) {
    return IsSigned<T> && a < T(0) ? Lowest<T> : Highest<T>;
}

// Two values and a count below their width.
struct FunnelInputs {
    template <typename T>
    static bool Prepare(T&, T&, uint8_t& count) {
        count = uint8_t(count % Bits<T>);
        return true;
    }
};

template <typename T>
T ReverseBits(T a) {
#if defined(__clang__)
    if constexpr (Bits<T> == 8) return __builtin_bitreverse8(a);
    if constexpr (Bits<T> == 16) return __builtin_bitreverse16(a);
    if constexpr (Bits<T> == 32) return __builtin_bitreverse32(a);
    if constexpr (Bits<T> == 64) return __builtin_bitreverse64(a);
#else
    T r = 0;
    for (unsigned i = 0; i < Bits<T>; ++i) r = T(W(r) << 1 | ((a >> i) & 1));
    return r;
#endif
}

}  // namespace

// Saturating sums and differences, and the clamp of min and max. The
// overflow-checked ones return a C++ aggregate, hence C++ linkage.
#define ARITHMETIC(S, T)                                                 \
    extern "C" [[gnu::noinline]] T SaturatingAdd##S(T a, T b) {          \
        T r;                                                             \
        return __builtin_add_overflow(a, b, &r) ? SaturatedBound(a) : r; \
    }                                                                    \
    extern "C" [[gnu::noinline]] T SaturatingSubtract##S(T a, T b) {     \
        T r;                                                             \
        if (!__builtin_sub_overflow(a, b, &r)) return r;                 \
        return IsSigned<T> ? SaturatedBound(a) : T(0);                   \
    }                                                                    \
    [[gnu::noinline]] Checked<T> CheckedAdd##S(T a, T b) {               \
        Checked<T> r;                                                    \
        r.overflow = __builtin_add_overflow(a, b, &r.value);             \
        return r;                                                        \
    }                                                                    \
    [[gnu::noinline]] Checked<T> CheckedSubtract##S(T a, T b) {          \
        Checked<T> r;                                                    \
        r.overflow = __builtin_sub_overflow(a, b, &r.value);             \
        return r;                                                        \
    }                                                                    \
    [[gnu::noinline]] Checked<T> CheckedMultiply##S(T a, T b) {          \
        Checked<T> r;                                                    \
        r.overflow = __builtin_mul_overflow(a, b, &r.value);             \
        return r;                                                        \
    }                                                                    \
    extern "C" [[gnu::noinline]] T Clamp##S(T a, T low, T high) {        \
        T atLeast = a < low ? low : a;                                   \
        return atLeast > high ? high : atLeast;                          \
    }
TABLE_EACH_INTEGER(ARITHMETIC)

// Funnel shifts of two values by a variable and by a constant count, and the
// bit counts (of a zero value too: the width), over the unsigned types.
#define BITS(S, T)                                                            \
    extern "C" [[gnu::noinline]] T FunnelLeft##S(T high, T low, uint8_t n) {  \
        return n ? T(W(high) << n | W(low) >> (Bits<T> - n)) : high;          \
    }                                                                         \
    extern "C" [[gnu::noinline]] T FunnelRight##S(T high, T low, uint8_t n) { \
        return n ? T(W(high) << (Bits<T> - n) | W(low) >> n) : low;           \
    }                                                                         \
    extern "C" [[gnu::noinline]] T FunnelLeftBy3##S(T high, T low) {          \
        return T(W(high) << 3 | W(low) >> (Bits<T> - 3));                     \
    }                                                                         \
    extern "C" [[gnu::noinline]] T FunnelRightBy5##S(T high, T low) {         \
        return T(W(high) << (Bits<T> - 5) | W(low) >> 5);                     \
    }                                                                         \
    extern "C" [[gnu::noinline]] uint8_t PopCount##S(T a) {                   \
        return uint8_t(__builtin_popcountll(a));                              \
    }                                                                         \
    extern "C" [[gnu::noinline]] uint8_t LeadingZeros##S(T a) {               \
        return uint8_t(a ? __builtin_clzll(a) - (64 - Bits<T>) : Bits<T>);    \
    }                                                                         \
    extern "C" [[gnu::noinline]] uint8_t TrailingZeros##S(T a) {              \
        return uint8_t(a ? __builtin_ctzll(a) : Bits<T>);                     \
    }                                                                         \
    extern "C" [[gnu::noinline]] T ReversedBits##S(T a) { return ReverseBits(a); }
BITS(U8, uint8_t)
BITS(U16, uint16_t)
BITS(U32, uint32_t)
BITS(U64, uint64_t)

extern "C" [[gnu::noinline]] uint16_t ByteSwapU16(uint16_t a) { return __builtin_bswap16(a); }
extern "C" [[gnu::noinline]] uint32_t ByteSwapU32(uint32_t a) { return __builtin_bswap32(a); }
extern "C" [[gnu::noinline]] uint64_t ByteSwapU64(uint64_t a) { return __builtin_bswap64(a); }

// The optimiser switches on the 31 (20) bits that the mask leaves, as an i31
// (i20): the compare must not see the bits above.
extern "C" [[gnu::noinline]] int16_t SwitchLow31Bits(uint32_t a) {
    switch (a & 0x7FFFFFFF) {
        case 0:
            return 5;
        case 1:
            return 7;
        case 0x40000000:
            return 9;
        case 0x7FFFFFFF:
            return 11;
        case 0x12345:
            return 13;
        default:
            return -1;
    }
}
extern "C" [[gnu::noinline]] int16_t SwitchLow20Bits(uint32_t a) {
    switch (a & 0xFFFFF) {
        case 3:
            return 1;
        case 0x80000:
            return 2;
        case 0xFFFFF:
            return 3;
        default:
            return 0;
    }
}

// Three bytes copied are an i24 stored and loaded: exactly three bytes, the
// ones around them untouched.
static uint8_t bytes[8];
extern "C" [[gnu::noinline]] uint64_t ThreeBytesStoredAt(uint32_t a, uint8_t at) {
    __builtin_memset(bytes, 0xA5, sizeof bytes);
    __builtin_memcpy(bytes + (at & 3), &a, 3);
    uint64_t all;
    __builtin_memcpy(&all, bytes, sizeof all);
    return all;
}
extern "C" [[gnu::noinline]] uint32_t ThreeBytesLoadedAt(uint64_t all, uint8_t at) {
    __builtin_memcpy(bytes, &all, sizeof bytes);
    uint32_t v = 0;
    __builtin_memcpy(&v, bytes + (at & 3), 3);
    return v;
}

#define RUN_ARITHMETIC(S, T)          \
    TABLE_RUN(SaturatingAdd##S);      \
    TABLE_RUN(SaturatingSubtract##S); \
    TABLE_RUN(CheckedAdd##S);         \
    TABLE_RUN(CheckedSubtract##S);    \
    TABLE_RUN(CheckedMultiply##S);    \
    TABLE_RUN(Clamp##S);
#define RUN_BITS(S)                             \
    TABLE_RUN_IF(FunnelLeft##S, FunnelInputs);  \
    TABLE_RUN_IF(FunnelRight##S, FunnelInputs); \
    TABLE_RUN(FunnelLeftBy3##S);                \
    TABLE_RUN(FunnelRightBy5##S);               \
    TABLE_RUN(PopCount##S);                     \
    TABLE_RUN(LeadingZeros##S);                 \
    TABLE_RUN(TrailingZeros##S);                \
    TABLE_RUN(ReversedBits##S);

extern "C" int TableMain() {
    TABLE_EACH_INTEGER(RUN_ARITHMETIC)
    RUN_BITS(U8)
    RUN_BITS(U16)
    RUN_BITS(U32)
    RUN_BITS(U64)
    TABLE_RUN(ByteSwapU16);
    TABLE_RUN(ByteSwapU32);
    TABLE_RUN(ByteSwapU64);
    TABLE_RUN(SwitchLow31Bits);
    TABLE_RUN(SwitchLow20Bits);
    TABLE_RUN(ThreeBytesStoredAt);
    TABLE_RUN(ThreeBytesLoadedAt);
    return 0;
}
