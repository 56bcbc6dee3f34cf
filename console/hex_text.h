// Bytes as hexadecimal text and back: two characters per byte, the high
// nibble first, upper-case digits on output.
#pragma once
#include <stdint.h>

namespace console {

// The digit of each nibble.
inline constexpr char HexDigits[16] = {'0', '1', '2', '3', '4', '5', '6', '7',
                                       '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// The nibble of each character from '0' (30h) to 'F' (46h), indexed by the
// character less 30h; ':' to '@' count as 0.
inline constexpr uint8_t HexValues[23] = {0, 1, 2, 3, 4, 5,  6,  7,  8,  9,  0, 0,
                                          0, 0, 0, 0, 0, 10, 11, 12, 13, 14, 15};

// The byte of two hex digits, `high` giving the high nibble. Lower-case 'a'
// to 'f' read as 10 to 15; any character that is not a hex digit or one of
// ':' to '@' reads as 0.
void HexPairToByte(const char& high, const char& low, uint8_t& byte);

// The two digits of a byte, the high nibble's first.
void ByteToHexPair(const uint8_t& byte, char& high, char& low);

void ByteToHex(char (&text)[2], const uint8_t& byte);
void HexToByte(uint8_t& byte, const char (&text)[2]);

// Two bytes in memory order as four digits, and back: a 16-bit integer held
// low byte first shows its low byte first.
void BytesToHex(char (&text)[4], const uint8_t (&bytes)[2]);
void HexToBytes(uint8_t (&bytes)[2], const char (&text)[4]);

}  // namespace console
