#include "console/nearest_single.h"

namespace console {

namespace {

// A whole number in base 2^16, least significant limb first. 768 bits hold
// every quotient and divisor NearestSingle forms: at most 120 digits scaled
// by 10^165 or by 2^149, plus the 24 bits of the result.
constexpr int16_t WideLimbsMax = 48;

struct WideUnsigned {
    uint16_t limbs[WideLimbsMax];
    int16_t used;  // no zero limb at the top; zero has none
};

void Trim(WideUnsigned& number) {
    while (number.used > 0 && number.limbs[number.used - 1] == 0) {
        --number.used;
    }
}

void SetSmall(WideUnsigned& number, uint16_t value) {
    number.used = 0;
    if (value != 0) {
        number.limbs[0] = value;
        number.used = 1;
    }
}

// number = number * factor + addend
void MultiplyAdd(WideUnsigned& number, uint16_t factor, uint16_t addend) {
    uint32_t carry = addend;
    for (int16_t i = 0; i < number.used; ++i) {
        const uint32_t product = uint32_t{number.limbs[i]} * factor + carry;
        number.limbs[i] = static_cast<uint16_t>(product);
        carry = product >> 16;
    }
    if (carry != 0 && number.used < WideLimbsMax) {
        number.limbs[number.used++] = static_cast<uint16_t>(carry);
    }
}

void MultiplyByPowerOfTen(WideUnsigned& number, int32_t exponent) {
    for (; exponent >= 4; exponent -= 4) {
        MultiplyAdd(number, 10000, 0);
    }
    for (; exponent > 0; --exponent) {
        MultiplyAdd(number, 10, 0);
    }
}

int32_t BitLength(const WideUnsigned& number) {
    if (number.used == 0) {
        return 0;
    }
    int32_t bits = int32_t{number.used - 1} * 16;
    for (uint16_t top = number.limbs[number.used - 1]; top != 0;
         top = static_cast<uint16_t>(top >> 1)) {
        ++bits;
    }
    return bits;
}

void ShiftLeft(WideUnsigned& number, int32_t bits) {
    if (number.used == 0 || bits <= 0) {
        return;
    }
    const int16_t limbShift = static_cast<int16_t>(bits / 16);
    const int16_t bitShift = static_cast<int16_t>(bits % 16);
    int16_t used = static_cast<int16_t>(number.used + limbShift + 1);
    if (used > WideLimbsMax) {
        used = WideLimbsMax;
    }
    for (int16_t i = static_cast<int16_t>(used - 1); i >= 0; --i) {
        const int16_t from = static_cast<int16_t>(i - limbShift);
        uint32_t high = (from >= 0 && from < number.used) ? number.limbs[from] : 0;
        uint32_t low = (from - 1 >= 0 && from - 1 < number.used) ? number.limbs[from - 1] : 0;
        const uint32_t joined = (high << 16) | low;
        number.limbs[i] = static_cast<uint16_t>(joined >> (16 - bitShift));
    }
    number.used = used;
    Trim(number);
}

void ShiftRightOne(WideUnsigned& number) {
    for (int16_t i = 0; i < number.used; ++i) {
        const uint16_t above = i + 1 < number.used ? number.limbs[i + 1] : 0;
        number.limbs[i] = static_cast<uint16_t>((number.limbs[i] >> 1) | (above << 15));
    }
    Trim(number);
}

int16_t Compare(const WideUnsigned& a, const WideUnsigned& b) {
    if (a.used != b.used) {
        return a.used < b.used ? -1 : 1;
    }
    for (int16_t i = static_cast<int16_t>(a.used - 1); i >= 0; --i) {
        if (a.limbs[i] != b.limbs[i]) {
            return a.limbs[i] < b.limbs[i] ? -1 : 1;
        }
    }
    return 0;
}

// a -= b, for a >= b
void Subtract(WideUnsigned& a, const WideUnsigned& b) {
    uint32_t borrow = 0;
    for (int16_t i = 0; i < a.used; ++i) {
        const uint32_t take = (i < b.used ? b.limbs[i] : 0) + borrow;
        borrow = a.limbs[i] < take ? 1 : 0;
        a.limbs[i] = static_cast<uint16_t>(a.limbs[i] + (borrow << 16) - take);
    }
    Trim(a);
}

void Copy(WideUnsigned& to, const WideUnsigned& from) {
    to.used = from.used;
    for (int16_t i = 0; i < from.used; ++i) {
        to.limbs[i] = from.limbs[i];
    }
}

// Compares numerator / denominator with 2^power.
int16_t CompareWithPowerOfTwo(const WideUnsigned& numerator, const WideUnsigned& denominator,
                              int32_t power) {
    WideUnsigned scaled;
    if (power >= 0) {
        Copy(scaled, denominator);
        ShiftLeft(scaled, power);
        return Compare(numerator, scaled);
    }
    Copy(scaled, numerator);
    ShiftLeft(scaled, -power);
    return Compare(scaled, denominator);
}

float WithSign(uint32_t bits, bool negative) {
    return __builtin_bit_cast(float, negative ? (bits | 0x80000000u) : bits);
}

}  // namespace

bool NearestSingle(const uint8_t* digits, int16_t count, int32_t tenExponent, bool negative,
                   float& value) {
    int16_t first = 0;
    while (first < count && digits[first] == 0) {
        ++first;
    }
    int16_t end = count;
    while (end > first && digits[end - 1] == 0) {
        --end;
        ++tenExponent;
    }
    if (first == end) {
        value = WithSign(0, negative);
        return true;
    }
    const int32_t significant = end - first;
    // The value lies in [10^(order-1), 10^order).
    const int32_t order = significant + tenExponent;
    if (order > 39) {  // at least 10^39, beyond the largest float
        return false;
    }
    if (order < -45) {  // below 10^-46, under half the smallest subnormal
        value = WithSign(0, negative);
        return true;
    }

    // value = numerator / denominator. The three wide numbers (about 300
    // bytes) stay out of the stack, which on DOS may be as small as 1 KB;
    // each call sets them up afresh, so nothing passes between calls.
    static WideUnsigned numerator;
    static WideUnsigned denominator;
    static WideUnsigned step;
    SetSmall(numerator, 0);
    for (int16_t i = first; i < end; ++i) {
        MultiplyAdd(numerator, 10, digits[i]);
    }
    SetSmall(denominator, 1);
    if (tenExponent >= 0) {
        MultiplyByPowerOfTen(numerator, tenExponent);
    } else {
        MultiplyByPowerOfTen(denominator, -tenExponent);
    }

    // 2^exponent <= value < 2^(exponent + 1); subnormals share the exponent
    // of the smallest normal float.
    const int32_t lengthDifference = BitLength(numerator) - BitLength(denominator);
    int32_t exponent = lengthDifference - 1;
    if (CompareWithPowerOfTwo(numerator, denominator, lengthDifference) >= 0) {
        exponent = lengthDifference;
    }
    if (exponent > 127) {
        return false;
    }
    if (exponent < -126) {
        exponent = -126;
    }

    // significand = value * 2^(23 - exponent), below 2^24, with its remainder.
    const int32_t shift = 23 - exponent;
    if (shift >= 0) {
        ShiftLeft(numerator, shift);
    } else {
        ShiftLeft(denominator, -shift);
    }
    Copy(step, denominator);
    ShiftLeft(step, 23);
    uint32_t significand = 0;
    for (int16_t bit = 23; bit >= 0; --bit) {
        if (Compare(numerator, step) >= 0) {
            Subtract(numerator, step);
            significand |= uint32_t{1} << bit;
        }
        ShiftRightOne(step);
    }

    // Round to nearest, ties to even: compare twice the remainder with the
    // denominator.
    ShiftLeft(numerator, 1);
    const int16_t half = Compare(numerator, denominator);
    if (half > 0 || (half == 0 && (significand & 1) != 0)) {
        ++significand;
        if (significand == (uint32_t{1} << 24)) {
            significand = uint32_t{1} << 23;
            ++exponent;
        }
    }
    if (exponent > 127) {
        return false;
    }
    uint32_t bits = significand;  // a subnormal keeps the exponent field 0
    if (significand >= (uint32_t{1} << 23)) {
        bits = (static_cast<uint32_t>(exponent + 127) << 23) | (significand & 0x7FFFFF);
    }
    value = WithSign(bits, negative);
    return true;
}

}  // namespace console
