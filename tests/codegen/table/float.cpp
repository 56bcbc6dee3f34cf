// Single-precision arithmetic, comparisons and conversions, which the 8086
// build runs through the soft-float helpers, bit for bit against the host's
// SSE unit (the helpers promise its results, NaNs included).

// The helpers' rounding and special cases are many paths: a large sample.
#define TABLE_RANDOM_CASES 4000
#include "tests/codegen/table/table.h"

namespace {

float Bound(float a, float limit) { return a < limit && a > -limit ? a : 0.0f; }

// The conversions to integers are defined only in range: out-of-range
// values become zero on both sides.
struct Int32Inputs {
    static bool Prepare(float& a) {
        a = Bound(a, 2147483648.0f);
        return true;
    }
};
struct UInt32Inputs {
    static bool Prepare(float& a) {
        a = a >= 0.0f && a < 4294967296.0f ? a : 1.5f;
        return true;
    }
};
struct Int64Inputs {
    static bool Prepare(float& a) {
        a = Bound(a, 9223372036854775808.0f);
        return true;
    }
};
struct UInt64Inputs {
    static bool Prepare(float& a) {
        a = a >= 0.0f && a < 18446744073709551616.0f ? a : 1.5f;
        return true;
    }
};
struct Int16Inputs {
    static bool Prepare(float& a) {
        a = Bound(a, 32768.0f);
        return true;
    }
};

}  // namespace

extern "C" [[gnu::noinline]] float AddFloat(float a, float b) { return a + b; }
extern "C" [[gnu::noinline]] float SubFloat(float a, float b) { return a - b; }
extern "C" [[gnu::noinline]] float MulFloat(float a, float b) { return a * b; }
extern "C" [[gnu::noinline]] float DivFloat(float a, float b) { return a / b; }
extern "C" [[gnu::noinline]] float NegFloat(float a) { return -a; }
extern "C" [[gnu::noinline]] bool LessFloat(float a, float b) { return a < b; }
extern "C" [[gnu::noinline]] bool LessOrEqualFloat(float a, float b) { return a <= b; }
extern "C" [[gnu::noinline]] bool GreaterFloat(float a, float b) { return a > b; }
extern "C" [[gnu::noinline]] bool GreaterOrEqualFloat(float a, float b) { return a >= b; }
extern "C" [[gnu::noinline]] bool EqualFloat(float a, float b) { return a == b; }
extern "C" [[gnu::noinline]] bool NotEqualFloat(float a, float b) { return a != b; }
// The negations are the unordered predicates, true when a NaN is involved.
extern "C" [[gnu::noinline]] bool NotLessFloat(float a, float b) { return !(a < b); }
extern "C" [[gnu::noinline]] bool NotLessOrEqualFloat(float a, float b) { return !(a <= b); }
extern "C" [[gnu::noinline]] bool NotGreaterFloat(float a, float b) { return !(a > b); }
extern "C" [[gnu::noinline]] bool NotGreaterOrEqualFloat(float a, float b) { return !(a >= b); }
extern "C" [[gnu::noinline]] bool UnorderedFloat(float a, float b) { return a != a || b != b; }
extern "C" [[gnu::noinline]] bool OrderedFloat(float a, float b) { return a == a && b == b; }
extern "C" [[gnu::noinline]] bool EqualOrUnorderedFloat(float a, float b) {
    return !(a < b || a > b);
}
extern "C" [[gnu::noinline]] bool OrderedUnequalFloat(float a, float b) { return a < b || a > b; }
extern "C" [[gnu::noinline]] float SelectLessFloat(float a, float b) { return a < b ? b : a; }
extern "C" [[gnu::noinline]] float FromInt32(int32_t a) { return float(a); }
extern "C" [[gnu::noinline]] float FromUInt32(uint32_t a) { return float(a); }
extern "C" [[gnu::noinline]] float FromInt16(int16_t a) { return float(a); }
extern "C" [[gnu::noinline]] float FromUInt8(uint8_t a) { return float(a); }
extern "C" [[gnu::noinline]] int32_t ToInt32(float a) { return int32_t(a); }
extern "C" [[gnu::noinline]] uint32_t ToUInt32(float a) { return uint32_t(a); }
extern "C" [[gnu::noinline]] int16_t ToInt16(float a) { return int16_t(a); }
extern "C" [[gnu::noinline]] float FromInt64(int64_t a) { return float(a); }
extern "C" [[gnu::noinline]] float FromUInt64(uint64_t a) { return float(a); }
extern "C" [[gnu::noinline]] int64_t ToInt64(float a) { return int64_t(a); }
extern "C" [[gnu::noinline]] uint64_t ToUInt64(float a) { return uint64_t(a); }
// A formula as a program writes one: constants, mixed conversions.
extern "C" [[gnu::noinline]] int32_t Scaled(int16_t a, uint16_t b) {
    float x = float(a) * 0.5f + float(b) / 3.0f - 1.25f;
    return x > 1.0e6f ? -1 : int32_t(x * 100.0f);
}

extern "C" int TableMain() {
    TABLE_RUN(AddFloat);
    TABLE_RUN(SubFloat);
    TABLE_RUN(MulFloat);
    TABLE_RUN(DivFloat);
    TABLE_RUN(NegFloat);
    TABLE_RUN(LessFloat);
    TABLE_RUN(LessOrEqualFloat);
    TABLE_RUN(GreaterFloat);
    TABLE_RUN(GreaterOrEqualFloat);
    TABLE_RUN(EqualFloat);
    TABLE_RUN(NotEqualFloat);
    TABLE_RUN(NotLessFloat);
    TABLE_RUN(NotLessOrEqualFloat);
    TABLE_RUN(NotGreaterFloat);
    TABLE_RUN(NotGreaterOrEqualFloat);
    TABLE_RUN(UnorderedFloat);
    TABLE_RUN(OrderedFloat);
    TABLE_RUN(EqualOrUnorderedFloat);
    TABLE_RUN(OrderedUnequalFloat);
    TABLE_RUN(SelectLessFloat);
    TABLE_RUN(FromInt32);
    TABLE_RUN(FromUInt32);
    TABLE_RUN(FromInt16);
    TABLE_RUN(FromUInt8);
    TABLE_RUN_IF(ToInt32, Int32Inputs);
    TABLE_RUN_IF(ToUInt32, UInt32Inputs);
    TABLE_RUN_IF(ToInt16, Int16Inputs);
    TABLE_RUN(FromInt64);
    TABLE_RUN(FromUInt64);
    TABLE_RUN_IF(ToInt64, Int64Inputs);
    TABLE_RUN_IF(ToUInt64, UInt64Inputs);
    TABLE_RUN(Scaled);
    return 0;
}
