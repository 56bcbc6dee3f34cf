#include "console/hex_text.h"

namespace console {

// Callers may hand over text they did not test, so only characters inside
// HexValues' range are looked up there.
static uint8_t NibbleOf(char character) {
    if (character >= '0' && character <= 'F') {
        return HexValues[character - '0'];
    }
    if (character >= 'a' && character <= 'f') {
        return static_cast<uint8_t>(character - 'a' + 10);
    }
    return 0;
}

void HexPairToByte(const char& high, const char& low, uint8_t& byte) {
    byte = static_cast<uint8_t>(NibbleOf(high) * 16 + NibbleOf(low));
}

void ByteToHexPair(const uint8_t& byte, char& high, char& low) {
    high = HexDigits[byte >> 4];
    low = HexDigits[byte & 0x0F];
}

void ByteToHex(char (&text)[2], const uint8_t& byte) { ByteToHexPair(byte, text[0], text[1]); }

void HexToByte(uint8_t& byte, const char (&text)[2]) { HexPairToByte(text[0], text[1], byte); }

void BytesToHex(char (&text)[4], const uint8_t (&bytes)[2]) {
    ByteToHexPair(bytes[0], text[0], text[1]);
    ByteToHexPair(bytes[1], text[2], text[3]);
}

void HexToBytes(uint8_t (&bytes)[2], const char (&text)[4]) {
    HexPairToByte(text[0], text[1], bytes[0]);
    HexPairToByte(text[2], text[3], bytes[1]);
}

}  // namespace console
