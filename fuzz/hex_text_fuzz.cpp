// The hexadecimal conversions and the bit operations on hex masks, on any
// bytes: a digit pair reads as its value (either case; ':' to '@' and every
// other character as 0), a byte shows as two upper-case digits that read
// back as the same byte, two bytes go in memory order, and the AND, OR and
// XOR with a mask agree with the mask's value.
//
// Input: groups of five bytes: four characters and one byte.
#include <stddef.h>
#include <stdint.h>

#include <cstdio>
#include <cstdlib>

#include "console/hex_bits.h"
#include "console/hex_text.h"

namespace {

using namespace console;

[[noreturn]] void Fail(const char* what, const char* text, int length) {
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, length, text);
    std::abort();
}

uint8_t Nibble(char c) {
    if (c >= '0' && c <= '9') return uint8_t(c - '0');
    if (c >= 'A' && c <= 'F') return uint8_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return uint8_t(c - 'a' + 10);
    return 0;
}

bool IsUpperDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

void CheckGroup(const uint8_t* group) {
    const char text[4] = {char(group[0]), char(group[1]), char(group[2]), char(group[3])};
    const char(&pair)[2] = *reinterpret_cast<const char(*)[2]>(text);
    const uint8_t byte = group[4];
    const uint8_t value = uint8_t(Nibble(text[0]) * 16 + Nibble(text[1]));

    uint8_t read = 0x5A;
    HexToByte(read, pair);
    if (read != value) Fail("HexToByte", text, 2);

    uint8_t bytes[2] = {0x5A, 0xA5};
    HexToBytes(bytes, text);
    if (bytes[0] != value || bytes[1] != uint8_t(Nibble(text[2]) * 16 + Nibble(text[3])))
        Fail("HexToBytes", text, 4);

    char shown[2] = {0, 0};
    ByteToHex(shown, byte);
    if (!IsUpperDigit(shown[0]) || !IsUpperDigit(shown[1])) Fail("ByteToHex digits", shown, 2);
    uint8_t back = 0;
    HexToByte(back, shown);
    if (back != byte) Fail("ByteToHex does not read back", shown, 2);

    const uint8_t two[2] = {byte, value};
    char four[4] = {0, 0, 0, 0};
    BytesToHex(four, two);
    uint8_t again[2] = {0, 0};
    HexToBytes(again, four);
    if (again[0] != byte || again[1] != value) Fail("BytesToHex does not read back", four, 4);
    if (four[0] != shown[0] || four[1] != shown[1]) Fail("BytesToHex first byte", four, 4);

    uint8_t b = byte;
    AndHexByte(b, pair);
    if (b != (byte & value)) Fail("AndHexByte", text, 2);
    b = byte;
    OrHexByte(b, pair);
    if (b != (byte | value)) Fail("OrHexByte", text, 2);
    b = byte;
    XorHexByte(b, pair);
    if (b != (byte ^ value)) Fail("XorHexByte", text, 2);

    uint16_t word = uint16_t(byte << 8 | value), mask = uint16_t(group[1] << 8 | group[3]);
    AndWord(word, mask);
    if (word != (uint16_t(byte << 8 | value) & mask)) Fail("AndWord", text, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (size_t at = 0; at + 5 <= size; at += 5) CheckGroup(data + at);
    return 0;
}
