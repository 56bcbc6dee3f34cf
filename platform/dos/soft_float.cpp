// Single-precision arithmetic helpers that the compiler calls for float
// operations when no coprocessor may be used. Results are bit for bit those
// of the x86 SSE unit in its default mode: round to nearest even, gradual
// underflow, and its NaN rules (a NaN operand comes back quieted, the first
// one if both are NaN; an invalid operation gives the default NaN FFC00000h;
// an unrepresentable conversion to int gives 80000000h).
//
// The host tests compile this file under other names (SOFT_FLOAT_NAME) to
// compare it with the host's own float unit.
#include <stdint.h>

#ifndef SOFT_FLOAT_NAME
#define SOFT_FLOAT_NAME(name) name
#endif

namespace {

constexpr uint32_t SignBit = 0x80000000u;
constexpr uint32_t Infinity = 0x7F800000u;
constexpr uint32_t FractionMask = 0x007FFFFFu;
constexpr uint32_t ImplicitBit = 0x00800000u;
constexpr uint32_t QuietBit = 0x00400000u;
constexpr uint32_t DefaultNaN = 0xFFC00000u;
constexpr int ExponentBias = 127;
constexpr int MaxExponent = 0xFF;

inline uint32_t Bits(float value) { return __builtin_bit_cast(uint32_t, value); }
inline float Value(uint32_t bits) { return __builtin_bit_cast(float, bits); }
inline bool IsNaN(uint32_t bits) { return (bits & ~SignBit) > Infinity; }

int LeadingZeros(uint32_t value) {
    int count = 0;
    for (uint32_t probe = SignBit; probe && !(value & probe); probe >>= 1) ++count;
    return count;
}

// Shifts right, folding every bit shifted out into bit 0 (the sticky bit).
uint32_t ShiftRightSticky(uint32_t value, int count) {
    if (count <= 0) return value;
    if (count >= 32) return value != 0;
    return value >> count | ((value << (32 - count)) != 0);
}

// The significand of a finite non-zero magnitude with its leading bit at
// bit 23, and its biased exponent, which a subnormal takes below 1.
uint32_t Unpack(uint32_t magnitude, int& exponent) {
    exponent = static_cast<int>(magnitude >> 23);
    uint32_t significand = magnitude & FractionMask;
    if (exponent) return significand | ImplicitBit;
    const int shift = LeadingZeros(significand) - LeadingZeros(ImplicitBit);
    exponent = 1 - shift;
    return significand << shift;
}

// `significand` holds the result with its leading bit at bit 26 (three bits
// below the last kept one: guard, round, sticky); `exponent` is biased and
// may be out of range. Rounds to nearest even.
uint32_t Pack(uint32_t sign, int exponent, uint32_t significand) {
    if (exponent >= MaxExponent) return sign | Infinity;
    if (exponent <= 0) {
        significand = ShiftRightSticky(significand, 1 - exponent);
        exponent = 0;
    }
    const uint32_t rest = significand & 7;
    uint32_t result =
        sign | static_cast<uint32_t>(exponent) << 23 | (significand >> 3 & FractionMask);
    // A carry out of the fraction rightly steps the exponent (up to infinity).
    if (rest > 4 || (rest == 4 && (result & 1))) ++result;
    return result;
}

uint32_t QuietNaN(uint32_t a, uint32_t b) { return (IsNaN(a) ? a : b) | QuietBit; }

uint32_t Add(uint32_t a, uint32_t b) {
    uint32_t aMagnitude = a & ~SignBit;
    uint32_t bMagnitude = b & ~SignBit;
    if (aMagnitude - 1 >= Infinity - 1 || bMagnitude - 1 >= Infinity - 1) {
        if (IsNaN(a) || IsNaN(b)) return QuietNaN(a, b);
        if (aMagnitude == Infinity)
            return (bMagnitude == Infinity && (a ^ b) == SignBit) ? DefaultNaN : a;
        if (bMagnitude == Infinity) return b;
        if (!aMagnitude) return bMagnitude ? b : a & b;
        if (!bMagnitude) return a;
    }
    if (bMagnitude > aMagnitude) {
        const uint32_t swap = a;
        a = b;
        b = swap;
        aMagnitude = a & ~SignBit;
        bMagnitude = b & ~SignBit;
    }
    int aExponent = static_cast<int>(aMagnitude >> 23);
    int bExponent = static_cast<int>(bMagnitude >> 23);
    uint32_t aSignificand = aMagnitude & FractionMask;
    uint32_t bSignificand = bMagnitude & FractionMask;
    if (aExponent)
        aSignificand |= ImplicitBit;
    else
        aExponent = 1;
    if (bExponent)
        bSignificand |= ImplicitBit;
    else
        bExponent = 1;
    aSignificand <<= 3;
    bSignificand = ShiftRightSticky(bSignificand << 3, aExponent - bExponent);

    const uint32_t sign = a & SignBit;
    if ((a ^ b) & SignBit) {
        aSignificand -= bSignificand;
        if (!aSignificand) return 0;  // x - x is +0 when rounding to nearest
    } else {
        aSignificand += bSignificand;
    }
    // Bring the leading bit to bit 26; subnormal operands may leave it lower.
    const int shift = LeadingZeros(aSignificand) - LeadingZeros(ImplicitBit << 3);
    if (shift > 0) {
        aSignificand <<= shift;
        aExponent -= shift;
    } else if (shift < 0) {
        aSignificand = ShiftRightSticky(aSignificand, 1);
        ++aExponent;
    }
    return Pack(sign, aExponent, aSignificand);
}

uint32_t Multiply(uint32_t a, uint32_t b) {
    const uint32_t sign = (a ^ b) & SignBit;
    const uint32_t aMagnitude = a & ~SignBit;
    const uint32_t bMagnitude = b & ~SignBit;
    if (IsNaN(a) || IsNaN(b)) return QuietNaN(a, b);
    if (aMagnitude == Infinity) return bMagnitude ? sign | Infinity : DefaultNaN;
    if (bMagnitude == Infinity) return aMagnitude ? sign | Infinity : DefaultNaN;
    if (!aMagnitude || !bMagnitude) return sign;

    int aExponent;
    int bExponent;
    uint32_t aSignificand = Unpack(aMagnitude, aExponent);
    uint32_t bSignificand = Unpack(bMagnitude, bExponent);

    // 24 x 24 bits give 47 or 48 bits; keep 27 of them and fold the rest
    // into the sticky bit.
    uint64_t product = static_cast<uint64_t>(aSignificand) * bSignificand;
    int exponent = aExponent + bExponent - ExponentBias;
    if (product & (uint64_t{1} << 47))
        ++exponent;
    else
        product <<= 1;
    const uint32_t low = static_cast<uint32_t>(product) & 0x1FFFFF;
    const uint32_t significand = static_cast<uint32_t>(product >> 21) | (low != 0);
    return Pack(sign, exponent, significand);
}

uint32_t Divide(uint32_t a, uint32_t b) {
    const uint32_t sign = (a ^ b) & SignBit;
    const uint32_t aMagnitude = a & ~SignBit;
    const uint32_t bMagnitude = b & ~SignBit;
    if (IsNaN(a) || IsNaN(b)) return QuietNaN(a, b);
    if (aMagnitude == Infinity) return bMagnitude == Infinity ? DefaultNaN : sign | Infinity;
    if (bMagnitude == Infinity) return sign;
    if (!aMagnitude) return bMagnitude ? sign : DefaultNaN;
    if (!bMagnitude) return sign | Infinity;

    int aExponent;
    int bExponent;
    uint32_t aSignificand = Unpack(aMagnitude, aExponent);
    uint32_t bSignificand = Unpack(bMagnitude, bExponent);

    int exponent = aExponent - bExponent + ExponentBias;
    if (aSignificand < bSignificand) {
        aSignificand <<= 1;
        --exponent;
    }
    // Long division, one quotient bit at a time: 26 bits, then the sticky bit.
    uint32_t remainder = aSignificand;
    uint32_t quotient = 0;
    for (int bit = 0; bit < 26; ++bit) {
        quotient <<= 1;
        if (remainder >= bSignificand) {
            remainder -= bSignificand;
            quotient |= 1;
        }
        remainder <<= 1;
    }
    quotient = quotient << 1 | (remainder != 0);
    return Pack(sign, exponent, quotient);
}

// Integer to float; `magnitude` is the absolute value.
uint32_t FromInteger(uint32_t sign, uint32_t magnitude) {
    if (!magnitude) return 0;
    const int top = 31 - LeadingZeros(magnitude);
    uint32_t significand;
    if (top <= 26)
        significand = magnitude << (26 - top);
    else
        significand = ShiftRightSticky(magnitude, top - 26);
    return Pack(sign, top + ExponentBias, significand);
}

// A 64-bit integer to float; `magnitude` is the absolute value. The bits
// below the 27 that Pack rounds from fold into the sticky bit first.
uint32_t FromInteger64(uint32_t sign, uint64_t magnitude) {
    const uint32_t high = static_cast<uint32_t>(magnitude >> 32);
    if (!high) return FromInteger(sign, static_cast<uint32_t>(magnitude));
    const int top = 63 - LeadingZeros(high);
    const int shift = top - 26;
    const uint64_t lost = magnitude & ((uint64_t{1} << shift) - 1);
    const uint32_t significand = static_cast<uint32_t>(magnitude >> shift) | (lost != 0);
    return Pack(sign, top + ExponentBias, significand);
}

// The integer part of a float as 64 bits, as the SSE unit's 64-bit
// truncating conversion gives it (80000000 00000000h when out of range).
int64_t TruncateTo64(uint32_t a) {
    constexpr int64_t Indefinite = static_cast<int64_t>(uint64_t{1} << 63);
    const int exponent = static_cast<int>((a & ~SignBit) >> 23) - ExponentBias;
    if (IsNaN(a) || exponent >= 63) return Indefinite;
    if (exponent < 0) return 0;
    const uint64_t significand = (a & FractionMask) | ImplicitBit;
    const uint64_t magnitude =
        exponent >= 23 ? significand << (exponent - 23) : significand >> (23 - exponent);
    return (a & SignBit) ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

// -1 less, 0 equal, 1 greater, 2 unordered.
int Compare(uint32_t a, uint32_t b) {
    if (IsNaN(a) || IsNaN(b)) return 2;
    if (!((a | b) & ~SignBit)) return 0;  // +0 and -0
    if ((a & b) & SignBit) {
        // Both negative: the larger pattern is the smaller number.
        return a == b ? 0 : (a > b ? -1 : 1);
    }
    const int32_t left = static_cast<int32_t>(a);
    const int32_t right = static_cast<int32_t>(b);
    return left == right ? 0 : (left < right ? -1 : 1);
}

// Compare's order, with `unordered` in place of 2: the value that makes the
// comparison helper's test false when a NaN is involved.
int Order(uint32_t a, uint32_t b, int unordered) {
    const int order = Compare(a, b);
    return order == 2 ? unordered : order;
}

}  // namespace

extern "C" {

float SOFT_FLOAT_NAME(__addsf3)(float a, float b) { return Value(Add(Bits(a), Bits(b))); }
float SOFT_FLOAT_NAME(__subsf3)(float a, float b) {
    // The NaN rules look at the operand as given, not at the flipped one.
    const uint32_t subtrahend = Bits(b);
    return Value(IsNaN(subtrahend) && !IsNaN(Bits(a)) ? subtrahend | QuietBit
                                                      : Add(Bits(a), subtrahend ^ SignBit));
}
float SOFT_FLOAT_NAME(__mulsf3)(float a, float b) { return Value(Multiply(Bits(a), Bits(b))); }
float SOFT_FLOAT_NAME(__divsf3)(float a, float b) { return Value(Divide(Bits(a), Bits(b))); }
float SOFT_FLOAT_NAME(__negsf2)(float a) { return Value(Bits(a) ^ SignBit); }

float SOFT_FLOAT_NAME(__floatsisf)(int32_t a) {
    const uint32_t bits = static_cast<uint32_t>(a);
    return Value(FromInteger(bits & SignBit, (bits & SignBit) ? 0u - bits : bits));
}
float SOFT_FLOAT_NAME(__floatunsisf)(uint32_t a) { return Value(FromInteger(0, a)); }

int32_t SOFT_FLOAT_NAME(__fixsfsi)(float a) {
    const int64_t value = TruncateTo64(Bits(a));
    if (value < -2147483647 - 1 || value > 2147483647) return static_cast<int32_t>(SignBit);
    return static_cast<int32_t>(value);
}
uint32_t SOFT_FLOAT_NAME(__fixunssfsi)(float a) {
    return static_cast<uint32_t>(TruncateTo64(Bits(a)));
}

float SOFT_FLOAT_NAME(__floatdisf)(int64_t a) {
    // the magnitude from the two halves, which no 64-bit abs makes of it
    const uint32_t high = static_cast<uint32_t>(static_cast<uint64_t>(a) >> 32);
    const uint32_t sign = high & SignBit;
    const uint64_t mask = sign ? ~uint64_t{0} : 0;
    return Value(FromInteger64(sign, (static_cast<uint64_t>(a) ^ mask) + (mask & 1)));
}
float SOFT_FLOAT_NAME(__floatundisf)(uint64_t a) { return Value(FromInteger64(0, a)); }

int64_t SOFT_FLOAT_NAME(__fixsfdi)(float a) { return TruncateTo64(Bits(a)); }
// Values from 2^63 up to 2^64 are in range here, where the signed
// conversion gives its out-of-range pattern.
uint64_t SOFT_FLOAT_NAME(__fixunssfdi)(float a) {
    const uint32_t bits = Bits(a);
    if (bits >> 23 == ExponentBias + 63) {
        const uint64_t significand = (bits & FractionMask) | ImplicitBit;
        return significand << (63 - 23);
    }
    return static_cast<uint64_t>(TruncateTo64(bits));
}

// The comparison helpers' results, as the compiler tests them: eq/ne give 0
// for equal; lt/le give a negative/non-positive value when true and 1 when
// unordered; gt/ge give a positive/non-negative value when true and -1 when
// unordered; unord gives non-zero for unordered.
int SOFT_FLOAT_NAME(__eqsf2)(float a, float b) { return Compare(Bits(a), Bits(b)) != 0; }
int SOFT_FLOAT_NAME(__nesf2)(float a, float b) { return Compare(Bits(a), Bits(b)) != 0; }
int SOFT_FLOAT_NAME(__ltsf2)(float a, float b) { return Order(Bits(a), Bits(b), 1); }
int SOFT_FLOAT_NAME(__lesf2)(float a, float b) { return Order(Bits(a), Bits(b), 1); }
int SOFT_FLOAT_NAME(__gtsf2)(float a, float b) { return Order(Bits(a), Bits(b), -1); }
int SOFT_FLOAT_NAME(__gesf2)(float a, float b) { return Order(Bits(a), Bits(b), -1); }
int SOFT_FLOAT_NAME(__unordsf2)(float a, float b) { return Compare(Bits(a), Bits(b)) == 2; }
}
