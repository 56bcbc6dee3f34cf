// Shifts and rotates of every width: by a variable count from 0 to the
// width less one, and by every constant count (which a code generator
// lowers in its own ways: moves of whole bytes and words, repeated shifts
// by one).
#include "tests/codegen/table/integer_types.h"
#include "tests/codegen/table/table.h"

using table::Bits;
using table::W;

namespace {

struct CountInputs {
    template <typename T>
    static bool Prepare(T&, uint8_t& count) {
        count = uint8_t(count % Bits<T>);
        return true;
    }
};

// Every constant count at once, one result each.
template <typename T>
struct AllCounts {
    static constexpr bool IsRecord = true;
    T byCount[Bits<T>];
    template <typename V>
    void Each(V&& v) {
        v(byCount);
    }
};

template <typename T, unsigned K>
[[gnu::always_inline]] inline void FillLeft(T a, AllCounts<T>& r) {
    r.byCount[K] = T(W(a) << K);
    if constexpr (K + 1 < Bits<T>) FillLeft<T, K + 1>(a, r);
}
template <typename T, unsigned K>
[[gnu::always_inline]] inline void FillRight(T a, AllCounts<T>& r) {
    r.byCount[K] = T(a >> K);
    if constexpr (K + 1 < Bits<T>) FillRight<T, K + 1>(a, r);
}
template <typename T, unsigned K>
[[gnu::always_inline]] inline void FillRotate(T a, AllCounts<T>& r) {
    r.byCount[K] = T(W(a) << K | W(a) >> ((Bits<T> - K) % Bits<T>));
    if constexpr (K + 1 < Bits<T>) FillRotate<T, K + 1>(a, r);
}

}  // namespace

// Signed types shift right arithmetically, unsigned ones logically. The
// functions of all counts return a C++ aggregate, hence C++ linkage.
#define SHIFTS(S, T)                                                                     \
    extern "C" [[gnu::noinline]] T ShiftLeft##S(T a, uint8_t n) { return T(W(a) << n); } \
    extern "C" [[gnu::noinline]] T ShiftRight##S(T a, uint8_t n) { return T(a >> n); }   \
    [[gnu::noinline]] AllCounts<T> ShiftLeftByConstants##S(T a) {                        \
        AllCounts<T> r;                                                                  \
        FillLeft<T, 0>(a, r);                                                            \
        return r;                                                                        \
    }                                                                                    \
    [[gnu::noinline]] AllCounts<T> ShiftRightByConstants##S(T a) {                       \
        AllCounts<T> r;                                                                  \
        FillRight<T, 0>(a, r);                                                           \
        return r;                                                                        \
    }
TABLE_EACH_INTEGER(SHIFTS)

// The rotate idioms that the optimizer turns into funnel shifts.
#define ROTATES(S, T)                                                  \
    extern "C" [[gnu::noinline]] T RotateLeft##S(T a, uint8_t n) {     \
        return T(W(a) << n | W(a) >> ((Bits<T> - n) & (Bits<T> - 1))); \
    }                                                                  \
    extern "C" [[gnu::noinline]] T RotateRight##S(T a, uint8_t n) {    \
        return T(W(a) >> n | W(a) << ((Bits<T> - n) & (Bits<T> - 1))); \
    }                                                                  \
    [[gnu::noinline]] AllCounts<T> RotateByConstants##S(T a) {         \
        AllCounts<T> r;                                                \
        FillRotate<T, 0>(a, r);                                        \
        return r;                                                      \
    }
ROTATES(U8, uint8_t)
ROTATES(U16, uint16_t)
ROTATES(U32, uint32_t)
ROTATES(U64, uint64_t)

#define RUN_SHIFTS(S, T)                      \
    TABLE_RUN_IF(ShiftLeft##S, CountInputs);  \
    TABLE_RUN_IF(ShiftRight##S, CountInputs); \
    TABLE_RUN(ShiftLeftByConstants##S);       \
    TABLE_RUN(ShiftRightByConstants##S);
#define RUN_ROTATES(S)                         \
    TABLE_RUN_IF(RotateLeft##S, CountInputs);  \
    TABLE_RUN_IF(RotateRight##S, CountInputs); \
    TABLE_RUN(RotateByConstants##S);

extern "C" int TableMain() {
    TABLE_EACH_INTEGER(RUN_SHIFTS)
    RUN_ROTATES(U8)
    RUN_ROTATES(U16)
    RUN_ROTATES(U32)
    RUN_ROTATES(U64)
    return 0;
}
