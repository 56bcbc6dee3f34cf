// Bit operations on a byte with a mask given as two hex digits, and on words.
#pragma once
#include <stdint.h>

namespace console {

// `byte` becomes byte AND / OR / XOR the value of the two digits.
void AndHexByte(uint8_t& byte, const char (&mask)[2]);
void OrHexByte(uint8_t& byte, const char (&mask)[2]);
void XorHexByte(uint8_t& byte, const char (&mask)[2]);

// `word` becomes word AND mask.
void AndWord(uint16_t& word, const uint16_t& mask);

}  // namespace console
