// Wide arithmetic at the edges where its lowering takes a short cut or a
// runtime routine a special path: 32-bit products of an extended word and a
// constant (one MUL or IMUL only when the constant fits the word's
// signedness), the carry and borrow of a sum whose low words nothing reads,
// and the runtime's divisions by divisors whose high word is 0 or 1, by
// negative ones, and of the lowest dividend.
#include "tests/codegen/table/integer_types.h"
#include "tests/codegen/table/table.h"

using table::W;

// A zero-extended word by constants that do not fit a word (the negative
// ones), or fit it unsigned only, and a sign-extended word by ones that fit
// it unsigned only.
extern "C" [[gnu::noinline]] uint32_t MulWordByMinus3(uint16_t a) {
    return uint32_t(a) * uint32_t(-3);
}
extern "C" [[gnu::noinline]] uint32_t MulWordByMinus1(uint16_t a) {
    return uint32_t(a) * uint32_t(-1);
}
extern "C" [[gnu::noinline]] uint32_t MulWordByMinus32768(uint16_t a) {
    return uint32_t(a) * uint32_t(-32768);
}
extern "C" [[gnu::noinline]] uint32_t MulWordBy0xFFFF(uint16_t a) { return uint32_t(a) * 0xFFFFu; }
extern "C" [[gnu::noinline]] uint32_t MulWordBy40000(uint16_t a) { return uint32_t(a) * 40000u; }
extern "C" [[gnu::noinline]] uint32_t MulSignedWordBy40000(int16_t a) {
    return uint32_t(int32_t(a)) * 40000u;
}
extern "C" [[gnu::noinline]] uint32_t MulSignedWordBy0xFFFF(int16_t a) {
    return uint32_t(int32_t(a)) * 0xFFFFu;
}
extern "C" [[gnu::noinline]] int32_t MulSignedWordByMinus3(int16_t a) { return int32_t(a) * -3; }
extern "C" [[gnu::noinline]] uint32_t MulWordBySignedWord(uint16_t a, int16_t b) {
    return uint32_t(a) * uint32_t(int32_t(b));
}

// The high word of a sum or difference: the lower words' results are dead,
// their carries are not.
extern "C" [[gnu::noinline]] uint16_t CarryHigh32(uint32_t a, uint32_t b) {
    return uint16_t((a + b) >> 16);
}
extern "C" [[gnu::noinline]] uint16_t BorrowHigh32(uint32_t a, uint32_t b) {
    return uint16_t((a - b) >> 16);
}
extern "C" [[gnu::noinline]] uint16_t CarryTop64(uint64_t a, uint64_t b) {
    return uint16_t((a + b) >> 48);
}
extern "C" [[gnu::noinline]] uint16_t BorrowTop64(uint64_t a, uint64_t b) {
    return uint16_t((a - b) >> 48);
}

namespace {

template <typename T>
bool Divisible(T a, T b) {
    if (b == 0) return false;
    return !(table::IsSigned<T> && a == table::Lowest<T> && b == T(-1));
}

// The divisor's shape; the dividend stays any value.
struct WordDivisor {  // high word 0
    template <typename T>
    static bool Prepare(T& a, T& b) {
        b = T(b & 0xFFFF);
        return Divisible(a, b);
    }
};
struct High1Divisor {  // high word 1: the shortest divisor of the long path
    template <typename T>
    static bool Prepare(T& a, T& b) {
        b = T((b & 0xFFFF) | 0x10000);
        return Divisible(a, b);
    }
};
struct LongDivisor {  // up to 32 bits (of a 64-bit one), the top bits 0
    template <typename T>
    static bool Prepare(T& a, T& b) {
        b = T(uint64_t(b) & 0xFFFFFFFFu);
        return Divisible(a, b);
    }
};
struct High33Divisor {  // bit 32 set, the rest of the high half 0
    template <typename T>
    static bool Prepare(T& a, T& b) {
        b = T((uint64_t(b) & 0xFFFFFFFFu) | 0x100000000u);
        return Divisible(a, b);
    }
};
struct NegativeDivisor {  // -1 .. -0x1FFFF: high word all ones or 0xFFFE
    template <typename T>
    static bool Prepare(T& a, T& b) {
        b = T(T(0) - T(b & 0x1FFFF));
        return Divisible(a, b);
    }
};
struct LowestDividend {  // 0x8000... with any divisor
    template <typename T>
    static bool Prepare(T& a, T& b) {
        a = T(uint64_t(1) << (8 * sizeof(T) - 1));
        return Divisible(a, b);
    }
};

}  // namespace

#define DIVIDE(S, T)                                                            \
    extern "C" [[gnu::noinline]] T DivByWord##S(T a, T b) { return T(a / b); }  \
    extern "C" [[gnu::noinline]] T RemByWord##S(T a, T b) { return T(a % b); }  \
    extern "C" [[gnu::noinline]] T DivByHigh1##S(T a, T b) { return T(a / b); } \
    extern "C" [[gnu::noinline]] T RemByHigh1##S(T a, T b) { return T(a % b); } \
    extern "C" [[gnu::noinline]] T DivLowest##S(T a, T b) { return T(a / b); }  \
    extern "C" [[gnu::noinline]] T RemLowest##S(T a, T b) { return T(a % b); }
DIVIDE(I32, int32_t)
DIVIDE(U32, uint32_t)
DIVIDE(I64, int64_t)
DIVIDE(U64, uint64_t)

#define DIVIDE_SIGNED(S, T)                                                        \
    extern "C" [[gnu::noinline]] T DivByNegative##S(T a, T b) { return T(a / b); } \
    extern "C" [[gnu::noinline]] T RemByNegative##S(T a, T b) { return T(a % b); }
DIVIDE_SIGNED(I32, int32_t)
DIVIDE_SIGNED(I64, int64_t)

#define DIVIDE_WIDE(S, T)                                                        \
    extern "C" [[gnu::noinline]] T DivByLong##S(T a, T b) { return T(a / b); }   \
    extern "C" [[gnu::noinline]] T RemByLong##S(T a, T b) { return T(a % b); }   \
    extern "C" [[gnu::noinline]] T DivByHigh33##S(T a, T b) { return T(a / b); } \
    extern "C" [[gnu::noinline]] T RemByHigh33##S(T a, T b) { return T(a % b); }
DIVIDE_WIDE(I64, int64_t)
DIVIDE_WIDE(U64, uint64_t)

#define RUN_DIVIDE(S)                           \
    TABLE_RUN_IF(DivByWord##S, WordDivisor);    \
    TABLE_RUN_IF(RemByWord##S, WordDivisor);    \
    TABLE_RUN_IF(DivByHigh1##S, High1Divisor);  \
    TABLE_RUN_IF(RemByHigh1##S, High1Divisor);  \
    TABLE_RUN_IF(DivLowest##S, LowestDividend); \
    TABLE_RUN_IF(RemLowest##S, LowestDividend);
#define RUN_DIVIDE_SIGNED(S)                         \
    TABLE_RUN_IF(DivByNegative##S, NegativeDivisor); \
    TABLE_RUN_IF(RemByNegative##S, NegativeDivisor);
#define RUN_DIVIDE_WIDE(S)                       \
    TABLE_RUN_IF(DivByLong##S, LongDivisor);     \
    TABLE_RUN_IF(RemByLong##S, LongDivisor);     \
    TABLE_RUN_IF(DivByHigh33##S, High33Divisor); \
    TABLE_RUN_IF(RemByHigh33##S, High33Divisor);

extern "C" int TableMain() {
    TABLE_RUN(MulWordByMinus3);
    TABLE_RUN(MulWordByMinus1);
    TABLE_RUN(MulWordByMinus32768);
    TABLE_RUN(MulWordBy0xFFFF);
    TABLE_RUN(MulWordBy40000);
    TABLE_RUN(MulSignedWordBy40000);
    TABLE_RUN(MulSignedWordBy0xFFFF);
    TABLE_RUN(MulSignedWordByMinus3);
    TABLE_RUN(MulWordBySignedWord);
    TABLE_RUN(CarryHigh32);
    TABLE_RUN(BorrowHigh32);
    TABLE_RUN(CarryTop64);
    TABLE_RUN(BorrowTop64);
    RUN_DIVIDE(I32)
    RUN_DIVIDE(U32)
    RUN_DIVIDE(I64)
    RUN_DIVIDE(U64)
    RUN_DIVIDE_SIGNED(I32)
    RUN_DIVIDE_SIGNED(I64)
    RUN_DIVIDE_WIDE(I64)
    RUN_DIVIDE_WIDE(U64)
    return 0;
}
