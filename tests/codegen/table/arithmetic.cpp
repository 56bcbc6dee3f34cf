// Add, subtract, multiply, divide and remainder (by variables and by
// constants, negative operands included), the bitwise operations, negation
// and every conversion between the integer widths.
#include "tests/codegen/table/integer_types.h"
#include "tests/codegen/table/table.h"

using table::W;

namespace {

// A divisor of zero, and the one quotient that overflows the 8086's int
// (the 8-bit one is computed in int, so it stays).
struct DivisionInputs {
    template <typename T>
    static bool Prepare(T& a, T& b) {
        if (b == 0) return false;
        return !(table::IsSigned<T> && sizeof(T) >= 2 && a == table::Lowest<T> && b == T(-1));
    }
};

}  // namespace

#define ARITHMETIC(S, T)                                                                           \
    extern "C" [[gnu::noinline]] T Add##S(T a, T b) { return T(W(a) + W(b)); }                     \
    extern "C" [[gnu::noinline]] T Sub##S(T a, T b) { return T(W(a) - W(b)); }                     \
    extern "C" [[gnu::noinline]] T Mul##S(T a, T b) { return T(W(a) * W(b)); }                     \
    extern "C" [[gnu::noinline]] T Div##S(T a, T b) { return T(a / b); }                           \
    extern "C" [[gnu::noinline]] T Rem##S(T a, T b) { return T(a % b); }                           \
    extern "C" [[gnu::noinline]] T And##S(T a, T b) { return T(a & b); }                           \
    extern "C" [[gnu::noinline]] T Or##S(T a, T b) { return T(a | b); }                            \
    extern "C" [[gnu::noinline]] T Xor##S(T a, T b) { return T(a ^ b); }                           \
    extern "C" [[gnu::noinline]] T Not##S(T a) { return T(~a); }                                   \
    extern "C" [[gnu::noinline]] T Neg##S(T a) { return T(0 - W(a)); }                             \
    extern "C" [[gnu::noinline]] T AddConstant##S(T a) { return T(W(a) + W(T(0x7F))); }            \
    extern "C" [[gnu::noinline]] T SubFromConstant##S(T a) { return T(W(T(5)) - W(a)); }           \
    extern "C" [[gnu::noinline]] T MulBy3##S(T a) { return T(W(a) * 3u); }                         \
    extern "C" [[gnu::noinline]] T MulBy10##S(T a) { return T(W(a) * 10u); }                       \
    extern "C" [[gnu::noinline]] T MulByMinus1##S(T a) { return T(W(a) * W(T(-1))); }              \
    extern "C" [[gnu::noinline]] T MulBy7##S(T a) { return T(W(a) * 7u); }                         \
    extern "C" [[gnu::noinline]] T MulBy24##S(T a) { return T(W(a) * 24u); }                       \
    extern "C" [[gnu::noinline]] T MulByMinus3##S(T a) { return T(W(a) * W(T(-3))); }              \
    extern "C" [[gnu::noinline]] T MulByMinus7##S(T a) { return T(W(a) * W(T(-7))); }              \
    extern "C" [[gnu::noinline]] T DivBy3##S(T a) { return T(a / T(3)); }                          \
    extern "C" [[gnu::noinline]] T RemBy3##S(T a) { return T(a % T(3)); }                          \
    extern "C" [[gnu::noinline]] T DivBy10##S(T a) { return T(a / T(10)); }                        \
    extern "C" [[gnu::noinline]] T RemBy10##S(T a) { return T(a % T(10)); }                        \
    extern "C" [[gnu::noinline]] T DivBy16##S(T a) { return T(a / T(16)); }                        \
    extern "C" [[gnu::noinline]] T RemBy16##S(T a) { return T(a % T(16)); }                        \
    extern "C" [[gnu::noinline]] T DivByMinus7##S(T a) { return T(a / T(-7)); }                    \
    extern "C" [[gnu::noinline]] T RemByMinus7##S(T a) { return T(a % T(-7)); }                    \
    extern "C" [[gnu::noinline]] T AndConstant##S(T a) { return T(a & T(0x5AF0F00F0FF0A55Aull)); } \
    extern "C" [[gnu::noinline]] T OrConstant##S(T a) { return T(a | T(0x0100FF0000FF0080ull)); }  \
    extern "C" [[gnu::noinline]] T XorConstant##S(T a) { return T(a ^ T(0xFFFF0000FF00F00Full)); }
TABLE_EACH_INTEGER(ARITHMETIC)

// Products wider than their operands: the 8086's MUL gives the high half.
extern "C" [[gnu::noinline]] int16_t MulWideI8(int8_t a, int8_t b) { return int16_t(a * b); }
extern "C" [[gnu::noinline]] uint16_t MulWideU8(uint8_t a, uint8_t b) { return uint16_t(W(a) * b); }
extern "C" [[gnu::noinline]] int32_t MulWideI16(int16_t a, int16_t b) { return int32_t(a) * b; }
extern "C" [[gnu::noinline]] uint32_t MulWideU16(uint16_t a, uint16_t b) { return uint32_t(a) * b; }
extern "C" [[gnu::noinline]] int64_t MulWideI32(int32_t a, int32_t b) { return int64_t(a) * b; }
extern "C" [[gnu::noinline]] uint64_t MulWideU32(uint32_t a, uint32_t b) { return uint64_t(a) * b; }
extern "C" [[gnu::noinline]] uint16_t MulHighU16(uint16_t a, uint16_t b) {
    return uint16_t((uint32_t(a) * b) >> 16);
}
extern "C" [[gnu::noinline]] int16_t MulHighI16(int16_t a, int16_t b) {
    return int16_t((int32_t(a) * b) >> 16);
}

// Wide operations of which fewer bits matter: a product of which only the
// low word is read, factors and divisors that fit a word (the partial
// products and the two-step division in line), constants whose high word is
// 0, -1 or neither, quotients of operands known not negative, and compares
// of narrow values.
struct WordDivisorInputs {
    static bool Prepare(uint32_t&, uint16_t& b) { return b != 0; }
};
extern "C" [[gnu::noinline]] uint16_t MulLowWordU32(uint32_t a, uint32_t b) {
    return uint16_t(a * b);
}
extern "C" [[gnu::noinline]] uint32_t MulLowU64(uint64_t a, uint64_t b) { return uint32_t(a * b); }
extern "C" [[gnu::noinline]] uint32_t MulByWordU32(uint32_t a, uint16_t b) { return a * b; }
extern "C" [[gnu::noinline]] uint32_t MulMaskedU32(uint32_t a, uint32_t b) {
    return (a & 0xFFFF) * (b & 0x7FFF);
}
extern "C" [[gnu::noinline]] int32_t MulSignedWordsI32(int32_t a, int32_t b) {
    return int32_t(int16_t(a)) * int32_t(int8_t(b));
}
extern "C" [[gnu::noinline]] uint32_t MulByMinus10U32(uint32_t a) { return a * uint32_t(-10); }
extern "C" [[gnu::noinline]] uint32_t MulBy12345hU32(uint32_t a) { return a * 0x12345u; }
extern "C" [[gnu::noinline]] uint32_t DivByWordU32(uint32_t a, uint16_t b) { return a / b; }
extern "C" [[gnu::noinline]] uint32_t RemByWordU32(uint32_t a, uint16_t b) { return a % b; }
extern "C" [[gnu::noinline]] uint32_t DivWordByWordU32(uint32_t a, uint16_t b) {
    return (a & 0xFFFF) / b;
}
extern "C" [[gnu::noinline]] int32_t DivNonNegativeI32(int32_t a, int16_t b) {
    return (a & 0x7FFFFFFF) / ((b & 0x7FFF) | 1);
}
extern "C" [[gnu::noinline]] int32_t RemNonNegativeI32(int32_t a, int16_t b) {
    return (a & 0x7FFFFFFF) % ((b & 0x7FFF) | 1);
}
extern "C" [[gnu::noinline]] uint64_t DivZeroExtendedU64(uint32_t a, uint32_t b) {
    return uint64_t(a) / (uint64_t(b) | 1);
}
extern "C" [[gnu::noinline]] bool LowBitClearU32(uint32_t a) { return (a & 1) == 0; }
extern "C" [[gnu::noinline]] bool LessZeroExtendedU32(uint16_t a, uint16_t b) {
    return uint32_t(a) + 0 < uint32_t(b);
}
extern "C" [[gnu::noinline]] bool LessZeroExtendedI32(uint16_t a, uint16_t b) {
    return int32_t(a) < int32_t(b);
}
extern "C" [[gnu::noinline]] bool LessSignExtendedI32(int16_t a, int16_t b) {
    return int32_t(a) < int32_t(b);
}
extern "C" [[gnu::noinline]] bool BelowSignExtendedI32(int16_t a, int16_t b) {
    return uint32_t(int32_t(a)) < uint32_t(int32_t(b));
}

// One value in every width, truncated, sign- or zero-extended.
struct Widths {
    static constexpr bool IsRecord = true;
    int8_t i8;
    uint8_t u8;
    int16_t i16;
    uint16_t u16;
    int32_t i32;
    uint32_t u32;
    int64_t i64;
    uint64_t u64;
    bool nonZero;
    template <typename V>
    void Each(V&& v) {
        v(i8), v(u8), v(i16), v(u16), v(i32), v(u32), v(i64), v(u64), v(nonZero);
    }
};

#define CONVERT(S, T)                                                                \
    extern "C" [[gnu::noinline]] Widths Convert##S(T a) {                            \
        return Widths{int8_t(a),   uint8_t(a), int16_t(a),  uint16_t(a), int32_t(a), \
                      uint32_t(a), int64_t(a), uint64_t(a), a != 0};                 \
    }
TABLE_EACH_INTEGER(CONVERT)

#define RUN_ARITHMETIC(S, T)              \
    TABLE_RUN(Add##S);                    \
    TABLE_RUN(Sub##S);                    \
    TABLE_RUN(Mul##S);                    \
    TABLE_RUN_IF(Div##S, DivisionInputs); \
    TABLE_RUN_IF(Rem##S, DivisionInputs); \
    TABLE_RUN(And##S);                    \
    TABLE_RUN(Or##S);                     \
    TABLE_RUN(Xor##S);                    \
    TABLE_RUN(Not##S);                    \
    TABLE_RUN(Neg##S);                    \
    TABLE_RUN(AddConstant##S);            \
    TABLE_RUN(SubFromConstant##S);        \
    TABLE_RUN(MulBy3##S);                 \
    TABLE_RUN(MulBy10##S);                \
    TABLE_RUN(MulByMinus1##S);            \
    TABLE_RUN(MulBy7##S);                 \
    TABLE_RUN(MulBy24##S);                \
    TABLE_RUN(MulByMinus3##S);            \
    TABLE_RUN(MulByMinus7##S);            \
    TABLE_RUN(DivBy3##S);                 \
    TABLE_RUN(RemBy3##S);                 \
    TABLE_RUN(DivBy10##S);                \
    TABLE_RUN(RemBy10##S);                \
    TABLE_RUN(DivBy16##S);                \
    TABLE_RUN(RemBy16##S);                \
    TABLE_RUN(DivByMinus7##S);            \
    TABLE_RUN(RemByMinus7##S);            \
    TABLE_RUN(AndConstant##S);            \
    TABLE_RUN(OrConstant##S);             \
    TABLE_RUN(XorConstant##S);            \
    TABLE_RUN(Convert##S);

extern "C" int TableMain() {
    TABLE_EACH_INTEGER(RUN_ARITHMETIC)
    TABLE_RUN(MulWideI8);
    TABLE_RUN(MulWideU8);
    TABLE_RUN(MulWideI16);
    TABLE_RUN(MulWideU16);
    TABLE_RUN(MulWideI32);
    TABLE_RUN(MulWideU32);
    TABLE_RUN(MulHighU16);
    TABLE_RUN(MulHighI16);
    TABLE_RUN(MulLowWordU32);
    TABLE_RUN(MulLowU64);
    TABLE_RUN(MulByWordU32);
    TABLE_RUN(MulMaskedU32);
    TABLE_RUN(MulSignedWordsI32);
    TABLE_RUN(MulByMinus10U32);
    TABLE_RUN(MulBy12345hU32);
    TABLE_RUN_IF(DivByWordU32, WordDivisorInputs);
    TABLE_RUN_IF(RemByWordU32, WordDivisorInputs);
    TABLE_RUN_IF(DivWordByWordU32, WordDivisorInputs);
    TABLE_RUN(DivNonNegativeI32);
    TABLE_RUN(RemNonNegativeI32);
    TABLE_RUN(DivZeroExtendedU64);
    TABLE_RUN(LowBitClearU32);
    TABLE_RUN(LessZeroExtendedU32);
    TABLE_RUN(LessZeroExtendedI32);
    TABLE_RUN(LessSignExtendedI32);
    TABLE_RUN(BelowSignExtendedI32);
    return 0;
}
