#include "console/hex_bits.h"

#include "console/hex_text.h"

namespace console {

static uint8_t MaskValue(const char (&mask)[2]) {
    uint8_t value = 0;
    HexToByte(value, mask);
    return value;
}

void AndHexByte(uint8_t& byte, const char (&mask)[2]) {
    byte = static_cast<uint8_t>(byte & MaskValue(mask));
}

void OrHexByte(uint8_t& byte, const char (&mask)[2]) {
    byte = static_cast<uint8_t>(byte | MaskValue(mask));
}

void XorHexByte(uint8_t& byte, const char (&mask)[2]) {
    byte = static_cast<uint8_t>(byte ^ MaskValue(mask));
}

void AndWord(uint16_t& word, const uint16_t& mask) { word = static_cast<uint16_t>(word & mask); }

}  // namespace console
