// Numbers to text: signed and unsigned 32-bit integers in bases 2 to 36,
// zero-padded fields, and 16.16 fixed-point values to a fixed count of
// decimals with rounding, then read back; the text itself is checksummed.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

// Returns the length; the text is not terminated.
uint8_t FormatUnsigned(uint32_t value, uint8_t base, char* out) {
    char reversed[32];
    uint8_t count = 0;
    do {
        uint8_t digit = uint8_t(value % base);
        reversed[count++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= base;
    } while (value);
    for (uint8_t i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}

uint8_t FormatSigned(int32_t value, uint8_t base, char* out) {
    if (value >= 0) return FormatUnsigned(uint32_t(value), base, out);
    out[0] = '-';
    // The magnitude of the most negative value fits only unsigned.
    return uint8_t(1 + FormatUnsigned(0u - uint32_t(value), base, out + 1));
}

uint8_t Pad(char* out, uint8_t length, uint8_t width, char fill) {
    if (length >= width) return length;
    uint8_t shift = uint8_t(width - length);
    for (int8_t i = int8_t(length - 1); i >= 0; --i) out[i + shift] = out[i];
    for (uint8_t i = 0; i < shift; ++i) out[i] = fill;
    return width;
}

// A 16.16 value with `decimals` digits after the point, rounded half up.
uint8_t FormatFixed(int32_t fixed, uint8_t decimals, char* out) {
    uint8_t length = 0;
    uint32_t magnitude = fixed < 0 ? 0u - uint32_t(fixed) : uint32_t(fixed);
    uint32_t scale = 1;
    for (uint8_t i = 0; i < decimals; ++i) scale *= 10;
    // Integer and fraction apart, so that nothing needs more than 32 bits.
    uint32_t whole = magnitude >> 16;
    uint32_t fraction = ((magnitude & 0xFFFF) * scale + 0x8000) >> 16;
    if (fraction >= scale) {
        fraction -= scale;
        ++whole;
    }
    if (fixed < 0 && (whole || fraction)) out[length++] = '-';
    length = uint8_t(length + FormatUnsigned(whole, 10, out + length));
    if (decimals) {
        out[length++] = '.';
        uint8_t digits = FormatUnsigned(fraction, 10, out + length);
        length = uint8_t(length + Pad(out + length, digits, decimals, '0'));
    }
    return length;
}

int32_t ParseSigned(const char* text, uint8_t length, uint8_t base) {
    bool negative = text[0] == '-';
    uint32_t value = 0;
    for (uint8_t i = negative; i < length; ++i) {
        char c = text[i];
        uint8_t digit = uint8_t(c <= '9' ? c - '0' : c - 'a' + 10);
        value = value * base + digit;
    }
    return int32_t(negative ? 0u - value : value);
}

uint32_t Fold(uint32_t sum, const char* text, uint8_t length) {
    for (uint8_t i = 0; i < length; ++i) sum = sum * 37 + uint8_t(text[i]);
    return sum * 41 + length;
}

}  // namespace

int main() {
    const int32_t values[] = {0,          1,         -1,         9,      10,    -10,
                              255,        -256,      32767,      -32768, 65535, 1000000,
                              2147483647, INT32_MIN, -123456789, 7,      4096,  -99999};
    char text[48];
    uint32_t sum = 0, parseErrors = 0;
    for (int32_t value : values) {
        for (uint8_t base = 2; base <= 36; ++base) {
            uint8_t length = FormatSigned(value, base, text);
            sum = Fold(sum, text, length);
            parseErrors += ParseSigned(text, length, base) != value;
        }
        uint8_t length = Pad(text, FormatUnsigned(uint32_t(value) & 0xFFFF, 16, text), 4, '0');
        sum = Fold(sum, text, length);
    }
    // Fixed point: thirds, tenths and their negatives, near the rounding edges.
    for (int32_t fixed = -0x30000; fixed <= 0x30000; fixed += 0x5555) {
        for (uint8_t decimals = 0; decimals <= 4; ++decimals)
            sum = Fold(sum, text, FormatFixed(fixed, decimals, text));
    }
    // 1.5 to no decimals rounds up to "2"; 1/3 to four is "0.3333".
    uint8_t two = FormatFixed(0x18000, 0, text);
    uint32_t known = two == 1 && text[0] == '2' ? 0 : 1;
    uint8_t third = FormatFixed(0x5555, 4, text);
    known |= third == 6 && text[2] == '3' && text[5] == '3' ? 0 : 2;
    corpus::PrintChecksum("number_formatting", sum ^ parseErrors << 20 ^ known << 28);
    return 0;
}
