// Every comparison predicate of every width, against variables and
// constants, and the selects built on them.
#include "tests/codegen/table/integer_types.h"
#include "tests/codegen/table/table.h"

#define COMPARE(S, T)                                                                          \
    extern "C" [[gnu::noinline]] bool Equal##S(T a, T b) { return a == b; }                    \
    extern "C" [[gnu::noinline]] bool NotEqual##S(T a, T b) { return a != b; }                 \
    extern "C" [[gnu::noinline]] bool Less##S(T a, T b) { return a < b; }                      \
    extern "C" [[gnu::noinline]] bool LessOrEqual##S(T a, T b) { return a <= b; }              \
    extern "C" [[gnu::noinline]] bool Greater##S(T a, T b) { return a > b; }                   \
    extern "C" [[gnu::noinline]] bool GreaterOrEqual##S(T a, T b) { return a >= b; }           \
    extern "C" [[gnu::noinline]] bool IsZero##S(T a) { return a == 0; }                        \
    extern "C" [[gnu::noinline]] bool IsNegative##S(T a) { return a < T(0); }                  \
    extern "C" [[gnu::noinline]] bool LessThan10##S(T a) { return a < T(10); }                 \
    extern "C" [[gnu::noinline]] bool GreaterThanMinus2##S(T a) { return a > T(-2); }          \
    extern "C" [[gnu::noinline]] bool InRange##S(T a) { return a >= T(3) && a <= T(0x70); }    \
    extern "C" [[gnu::noinline]] T Minimum##S(T a, T b) { return a < b ? a : b; }              \
    extern "C" [[gnu::noinline]] T Maximum##S(T a, T b) { return a > b ? a : b; }              \
    extern "C" [[gnu::noinline]] T SelectLess##S(T a, T b, T c, T d) { return a < b ? c : d; } \
    extern "C" [[gnu::noinline]] T SelectFlag##S(bool f, T a, T b) { return f ? a : b; }       \
    extern "C" [[gnu::noinline]] int16_t CompareCount##S(T a, T b, T c) {                      \
        return int16_t((a < b) + (b <= c) + (a == c) + (c != b) + (a > c) + (b >= a));         \
    }                                                                                          \
    extern "C" [[gnu::noinline]] int16_t CompareSteps##S(T a, T b, T c) {                      \
        int16_t n = int16_t(100 - (a > b) + (c == T(0)) - (b <= c) + (a >= c) - (b != T(0)));  \
        return int16_t(n + (a < c ? 7 : 6) - (b < a ? 3 : 4));                                 \
    }                                                                                          \
    extern "C" [[gnu::noinline]] int16_t SelectConstants##S(T a, T b, bool f) {                \
        int16_t n = int16_t((a < b ? 300 : -7) + (a == T(0) ? 5 : 9) + (f ? 12 : 4));          \
        return int16_t(n + (f ? 0 : 2) + (b >= a ? -1 : 0) + (a > b ? 64 : 0));                \
    }                                                                                          \
    extern "C" [[gnu::noinline]] T Absolute##S(T a) { return a < T(0) ? T(0 - table::W(a)) : a; }
TABLE_EACH_INTEGER(COMPARE)

// Two addresses compared.
static int16_t first, second[2];
extern "C" [[gnu::noinline]] bool AddressOrder(uint8_t i) {
    int16_t* p = (i & 1) ? &second[0] : &first;
    int16_t* q = (i & 2) ? &second[1] : &first;
    return p < q;
}

#define RUN_COMPARE(S, T)            \
    TABLE_RUN(Equal##S);             \
    TABLE_RUN(NotEqual##S);          \
    TABLE_RUN(Less##S);              \
    TABLE_RUN(LessOrEqual##S);       \
    TABLE_RUN(Greater##S);           \
    TABLE_RUN(GreaterOrEqual##S);    \
    TABLE_RUN(IsZero##S);            \
    TABLE_RUN(IsNegative##S);        \
    TABLE_RUN(LessThan10##S);        \
    TABLE_RUN(GreaterThanMinus2##S); \
    TABLE_RUN(InRange##S);           \
    TABLE_RUN(Minimum##S);           \
    TABLE_RUN(Maximum##S);           \
    TABLE_RUN(SelectLess##S);        \
    TABLE_RUN(SelectFlag##S);        \
    TABLE_RUN(CompareCount##S);      \
    TABLE_RUN(CompareSteps##S);      \
    TABLE_RUN(SelectConstants##S);   \
    TABLE_RUN(Absolute##S);

extern "C" int TableMain() {
    TABLE_EACH_INTEGER(RUN_COMPARE)
    TABLE_RUN(AddressOrder);
    return 0;
}
