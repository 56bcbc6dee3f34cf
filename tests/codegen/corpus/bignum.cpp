// Exact big numbers in base 10000, as schoolbook arithmetic does them: 60!,
// 2 to the 700th, and their sum, each checked by its digit count and a
// running checksum of its decimal digits from the most significant end.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

constexpr uint16_t Base = 10000;
constexpr uint8_t MaxLimbs = 64;  // 256 decimal digits

struct BigNumber {
    uint16_t limbs[MaxLimbs];  // least significant first
    uint8_t used;
};

void SetSmall(BigNumber& n, uint16_t value) {
    n.limbs[0] = uint16_t(value % Base);
    n.limbs[1] = uint16_t(value / Base);
    n.used = n.limbs[1] ? 2 : 1;
}

void MultiplySmall(BigNumber& n, uint16_t factor) {
    uint32_t carry = 0;
    for (uint8_t i = 0; i < n.used; ++i) {
        uint32_t product = uint32_t(n.limbs[i]) * factor + carry;
        n.limbs[i] = uint16_t(product % Base);
        carry = product / Base;
    }
    while (carry) {
        n.limbs[n.used++] = uint16_t(carry % Base);
        carry /= Base;
    }
}

void Add(BigNumber& sum, const BigNumber& a, const BigNumber& b) {
    uint8_t longest = a.used > b.used ? a.used : b.used;
    uint16_t carry = 0;
    for (uint8_t i = 0; i < longest; ++i) {
        uint16_t digit =
            uint16_t((i < a.used ? a.limbs[i] : 0) + (i < b.used ? b.limbs[i] : 0) + carry);
        carry = digit >= Base;
        sum.limbs[i] = carry ? uint16_t(digit - Base) : digit;
    }
    sum.used = longest;
    if (carry) sum.limbs[sum.used++] = 1;
}

// Writes the decimal digits, most significant first, without leading zeros.
uint16_t ToDecimal(const BigNumber& n, char* out) {
    uint16_t length = 0;
    for (int8_t i = int8_t(n.used - 1); i >= 0; --i) {
        uint16_t limb = n.limbs[i];
        char group[4];
        for (int8_t d = 3; d >= 0; --d) {
            group[d] = char('0' + limb % 10);
            limb = uint16_t(limb / 10);
        }
        for (uint8_t d = 0; d < 4; ++d)
            if (length || group[d] != '0' || (i == 0 && d == 3)) out[length++] = group[d];
    }
    return length;
}

uint32_t DigitChecksum(const BigNumber& n) {
    static char digits[MaxLimbs * 4];
    uint16_t length = ToDecimal(n, digits);
    uint32_t sum = length;
    for (uint16_t i = 0; i < length; ++i) sum = sum * 131 + uint32_t(digits[i] - '0');
    return sum;
}

}  // namespace

int main() {
    BigNumber factorial, power, sum;
    SetSmall(factorial, 1);
    for (uint16_t k = 2; k <= 60; ++k) MultiplySmall(factorial, k);
    SetSmall(power, 1);
    for (uint16_t k = 0; k < 70; ++k) MultiplySmall(power, 1024);
    Add(sum, factorial, power);
    // 10! is 3628800, a value small enough to check in full.
    BigNumber ten;
    SetSmall(ten, 1);
    for (uint16_t k = 2; k <= 10; ++k) MultiplySmall(ten, k);
    uint32_t known = (uint32_t(ten.limbs[1]) * Base + ten.limbs[0]) ^ 3628800u;
    corpus::PrintChecksum("bignum", DigitChecksum(factorial) ^ DigitChecksum(power) * 7 ^
                                        DigitChecksum(sum) * 13 ^ known);
    return 0;
}
