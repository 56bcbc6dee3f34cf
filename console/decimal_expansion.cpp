#include "console/decimal_expansion.h"

namespace console {

namespace {

// A whole number in base 10000, least significant limb first. Limbs of four
// digits keep every product of a limb and a multiplier below 2^32, so the
// DOS build needs no 64-bit helper.
constexpr uint32_t LimbBase = 10000;
constexpr int16_t LimbsMax = 30;  // 120 digits

struct DecimalWhole {
    uint16_t limbs[LimbsMax];
    int16_t used;
};

void SetWhole(DecimalWhole& whole, uint32_t value) {
    whole.used = 0;
    while (value != 0) {
        whole.limbs[whole.used++] = static_cast<uint16_t>(value % LimbBase);
        value /= LimbBase;
    }
}

// `multiplier` is at most 5^8 or 2^13, which keeps limb * multiplier + carry
// below 2^32.
void MultiplyWhole(DecimalWhole& whole, uint32_t multiplier) {
    uint32_t carry = 0;
    for (int16_t i = 0; i < whole.used; ++i) {
        const uint32_t product = whole.limbs[i] * multiplier + carry;
        whole.limbs[i] = static_cast<uint16_t>(product % LimbBase);
        carry = product / LimbBase;
    }
    while (carry != 0 && whole.used < LimbsMax) {
        whole.limbs[whole.used++] = static_cast<uint16_t>(carry % LimbBase);
        carry /= LimbBase;
    }
}

void ClearDigits(DecimalExpansion& expansion) {
    expansion.count = 0;
    expansion.pointPosition = 0;
}

void DropTrailingZeros(DecimalExpansion& expansion) {
    while (expansion.count > 0 && expansion.digits[expansion.count - 1] == 0) {
        --expansion.count;
    }
    if (expansion.count == 0) {
        ClearDigits(expansion);
    }
}

}  // namespace

void ExpandExactly(const float& value, DecimalExpansion& expansion) {
    const uint32_t bits = __builtin_bit_cast(uint32_t, value);
    const uint32_t exponentField = (bits >> 23) & 0xFF;
    const uint32_t fraction = bits & 0x7FFFFF;
    expansion.negative = (bits >> 31) != 0;
    expansion.finite = exponentField != 0xFF;
    ClearDigits(expansion);
    if (!expansion.finite) {
        return;
    }

    // value = significand * 2^binaryExponent
    const uint32_t significand = exponentField == 0 ? fraction : (fraction | 0x800000);
    int16_t binaryExponent =
        exponentField == 0 ? -149 : static_cast<int16_t>(static_cast<int16_t>(exponentField) - 150);
    if (significand == 0) {
        return;
    }

    // A negative power of two is the same power of five over ten to that
    // power: the whole number then carries the digits and only the point moves.
    // It stays out of the stack, which on DOS may be as small as 1 KB; it is
    // set afresh on every call.
    static DecimalWhole whole;
    SetWhole(whole, significand);
    int16_t tenExponent = 0;
    if (binaryExponent >= 0) {
        while (binaryExponent > 0) {
            const int16_t step = binaryExponent < 13 ? binaryExponent : 13;
            MultiplyWhole(whole, uint32_t{1} << step);
            binaryExponent = static_cast<int16_t>(binaryExponent - step);
        }
    } else {
        tenExponent = binaryExponent;
        int16_t fives = static_cast<int16_t>(-binaryExponent);
        while (fives > 0) {
            const int16_t step = fives < 8 ? fives : 8;
            uint32_t power = 1;
            for (int16_t i = 0; i < step; ++i) {
                power *= 5;
            }
            MultiplyWhole(whole, power);
            fives = static_cast<int16_t>(fives - step);
        }
    }

    // Most significant limb first, without the leading zeros of its top limb.
    int16_t count = 0;
    for (int16_t limb = static_cast<int16_t>(whole.used - 1); limb >= 0; --limb) {
        uint16_t part = whole.limbs[limb];
        uint8_t four[4];
        for (int16_t i = 3; i >= 0; --i) {
            four[i] = static_cast<uint8_t>(part % 10);
            part = static_cast<uint16_t>(part / 10);
        }
        for (int16_t i = 0; i < 4; ++i) {
            if (count == 0 && four[i] == 0) {
                continue;
            }
            expansion.digits[count++] = four[i];
        }
    }
    expansion.count = count;
    expansion.pointPosition = static_cast<int16_t>(count + tenExponent);
    DropTrailingZeros(expansion);
}

void RoundToDigits(DecimalExpansion& expansion, int16_t kept) {
    if (expansion.count == 0 || kept >= expansion.count) {
        return;
    }
    if (kept < 0) {
        ClearDigits(expansion);
        return;
    }
    const bool roundUp = expansion.digits[kept] >= 5;
    expansion.count = kept;
    if (!roundUp) {
        DropTrailingZeros(expansion);
        return;
    }
    int16_t i = static_cast<int16_t>(kept - 1);
    while (i >= 0 && expansion.digits[i] == 9) {
        --i;
    }
    if (i < 0) {
        // Every kept digit was 9 (or none was kept): one unit of the next
        // power of ten.
        expansion.digits[0] = 1;
        expansion.count = 1;
        ++expansion.pointPosition;
        return;
    }
    ++expansion.digits[i];
    expansion.count = static_cast<int16_t>(i + 1);
}

}  // namespace console
