#include "console/data_patterns.h"

#include "console/character_io.h"
#include "console/hex_text.h"
#include "console/positioned_text.h"

namespace console {

namespace {

constexpr int16_t PatternFieldCells = 5;
constexpr uint8_t EnterKey = 0x0D;
constexpr uint8_t BackspaceKey = 0x08;

// The preset texts of one pattern size, four characters each; a byte
// pattern takes the first two.
struct PatternPresets {
    const char* alternating;  // X
    const char* mixed;        // Y
    const char* ones;         // Z
    const char* random;       // R
};

constexpr PatternPresets BytePresets = {"AA", "B6", "FF", "RN"};
constexpr PatternPresets WordPresets = {"AAAA", "B6D9", "FFFF", "RNDM"};

enum class PatternChoice { None, Fixed, Random };

bool IsHexDigit(uint8_t key) {
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
}

void CopyText(char* to, const char* from, int16_t length) {
    for (int16_t i = 0; i < length; ++i) {
        to[i] = from[i];
    }
}

// Reads keys until the pattern is chosen or Enter ends the entry; `text`
// receives the pattern's `length` characters unless the choice is None.
PatternChoice ReadPattern(int16_t row, int16_t column, int16_t length,
                          const PatternPresets& presets, char* text) {
    char typed[4] = {' ', ' ', ' ', ' '};
    int16_t count = 0;
    BlankCells(row, column, PatternFieldCells);
    MoveCursor(row, column);
    for (;;) {
        uint8_t key = 0;
        ReadKey(key);
        const char* preset = nullptr;
        switch (key) {
            case 'X':
            case 'x':
                preset = presets.alternating;
                break;
            case 'Y':
            case 'y':
                preset = presets.mixed;
                break;
            case 'Z':
            case 'z':
                preset = presets.ones;
                break;
            case 'R':
            case 'r':
                CopyText(text, presets.random, length);
                return PatternChoice::Random;
            case EnterKey:
                return PatternChoice::None;
            case BackspaceKey:
                if (count > 0) {
                    typed[--count] = ' ';
                    WriteChar(BackspaceKey);
                    WriteChar(' ');
                    WriteChar(BackspaceKey);
                }
                continue;
            default:
                if (IsHexDigit(key)) {
                    WriteChar(key);
                    typed[count++] = static_cast<char>(key);
                    if (count == length) {
                        CopyText(text, typed, length);
                        return PatternChoice::Fixed;
                    }
                }
                continue;
        }
        CopyText(text, preset, length);
        return PatternChoice::Fixed;
    }
}

// Both pattern sizes: the text is `length` characters, the bytes half as
// many, set from the text only for a fixed pattern (random data keeps them).
void EnterPattern(int16_t row, int16_t column, int16_t length, const PatternPresets& presets,
                  char* text, uint8_t* bytes, int16_t& randomChosen) {
    const PatternChoice choice = ReadPattern(row, column, length, presets, text);
    if (choice == PatternChoice::None) {
        return;
    }
    if (choice == PatternChoice::Fixed) {
        for (int16_t i = 0; i < length / 2; ++i) {
            HexPairToByte(text[2 * i], text[2 * i + 1], bytes[i]);
        }
    }
    randomChosen = choice == PatternChoice::Random ? 1 : 0;
}

}  // namespace

void EnterBytePattern(const int16_t& row, const int16_t& column, char (&text)[2], uint8_t& byte,
                      int16_t& randomChosen) {
    EnterPattern(row, column, 2, BytePresets, text, &byte, randomChosen);
}

void EnterWordPattern(const int16_t& row, const int16_t& column, char (&text)[4],
                      uint8_t (&bytes)[2], int16_t& randomChosen) {
    EnterPattern(row, column, 4, WordPresets, text, bytes, randomChosen);
}

void SetWordPattern(char (&text)[4], uint8_t (&bytes)[2], const char (&source)[4]) {
    CopyText(text, source, 4);
    HexToBytes(bytes, text);
}

}  // namespace console
