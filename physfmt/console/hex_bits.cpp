#include "physfmt/console/hex_bits.h"

#include "physfmt/console/hex_text.h"

namespace physfmt::console {

void AndHexByte(uint8_t& byte, const char (&mask)[2]) {
    uint8_t value = 0;
    HexToByte(value, mask);
    byte = static_cast<uint8_t>(byte & value);
}

void OrHexByte(uint8_t& byte, const char (&mask)[2]) {
    uint8_t value = 0;
    HexToByte(value, mask);
    byte = static_cast<uint8_t>(byte | value);
}

void XorHexByte(uint8_t& byte, const char (&mask)[2]) {
    uint8_t value = 0;
    HexToByte(value, mask);
    byte = static_cast<uint8_t>(byte ^ value);
}

void AndWord(uint16_t& word, const uint16_t& mask) {
    word = static_cast<uint16_t>(word & mask);
}

}  // namespace physfmt::console
