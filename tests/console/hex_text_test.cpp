// Hex text conversions and the bit operations on hex masks.
#include <gtest/gtest.h>

#include <cstring>

#include "console/hex_bits.h"
#include "console/hex_text.h"

namespace {

using namespace console;

struct HexCase {
    char text[2];
    uint8_t value;
};

TEST(HexToByte, ReadsDigitsOfEitherCaseAndZeroForAnyOtherCharacter) {
    const HexCase cases[] = {
        {{'0', '0'}, 0x00},
        {{'B', '6'}, 0xB6},
        {{'b', '6'}, 0xB6},
        {{'F', 'F'}, 0xFF},
        {{'f', 'a'}, 0xFA},
        {{'9', '1'}, 0x91},
        // ':' to '@' lie inside the table and count as 0.
        {{':', '7'}, 0x07},
        {{'5', '@'}, 0x50},
        {{'?', '?'}, 0x00},
        // Outside the table and not a lower-case digit: 0, never a stray read.
        {{'R', 'N'}, 0x00},
        {{'D', 'M'}, 0xD0},
        {{'G', '1'}, 0x01},
        {{'g', '1'}, 0x01},
        {{' ', 'A'}, 0x0A},
        {{'/', '~'}, 0x00},
        {{'\x80', 'C'}, 0x0C},
        {{'\xFF', '\0'}, 0x00},
        {{'`', 'a'}, 0x0A},
    };
    for (const HexCase& c : cases) {
        uint8_t byte = 0x5A;
        HexToByte(byte, c.text);
        EXPECT_EQ(byte, c.value) << "text " << c.text[0] << c.text[1];
    }
}

// Every character pair against a lookup of the two digit alphabets.
TEST(HexPairToByte, AgreesWithTheDigitAlphabetsForEveryCharacterPair) {
    const auto nibble = [](int character) {
        static const char Upper[] = "0123456789ABCDEF";
        static const char Lower[] = "0123456789abcdef";
        for (int i = 0; i < 16; ++i) {
            if (character == Upper[i] || character == Lower[i]) {
                return i;
            }
        }
        return 0;
    };
    for (int high = 0; high < 256; ++high) {
        for (int low = 0; low < 256; ++low) {
            uint8_t byte = 0x5A;
            HexPairToByte(static_cast<char>(high), static_cast<char>(low), byte);
            ASSERT_EQ(byte, nibble(high) * 16 + nibble(low))
                << "characters " << high << ", " << low;
        }
    }
}

TEST(ByteToHex, GivesUpperCaseDigitsAndReadsBackEveryByte) {
    char text[2];
    ByteToHex(text, 0x0A);
    EXPECT_EQ(std::string(text, 2), "0A");
    ByteToHex(text, 0xFF);
    EXPECT_EQ(std::string(text, 2), "FF");
    for (int value = 0; value < 256; ++value) {
        ByteToHex(text, static_cast<uint8_t>(value));
        uint8_t back = 0;
        HexToByte(back, text);
        ASSERT_EQ(back, value);
    }
}

TEST(BytesToHex, TakesTheBytesInMemoryOrder) {
    uint8_t bytes[2] = {0, 0};
    HexToBytes(bytes, {'B', '6', 'D', '9'});
    EXPECT_EQ(bytes[0], 0xB6);
    EXPECT_EQ(bytes[1], 0xD9);
    char text[4];
    BytesToHex(text, bytes);
    EXPECT_EQ(std::string(text, 4), "B6D9");

    HexToBytes(bytes, {'R', 'N', 'D', 'M'});
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xD0);

    // A 16-bit integer held low byte first shows its low byte first.
    const uint16_t word = 0x1234;
    uint8_t memory[2];
    std::memcpy(memory, &word, 2);
    BytesToHex(text, memory);
    EXPECT_EQ(std::string(text, 4), "3412");
}

TEST(HexBitOperations, CombineTheByteWithTheMaskValue) {
    struct Case {
        void (*operation)(uint8_t&, const char (&)[2]);
        const char* name;
        uint8_t byte;
        char mask[2];
        uint8_t result;
    };
    const Case cases[] = {
        {XorHexByte, "xor", 0x25, {'A', 'A'}, 0x8F}, {AndHexByte, "and", 0x25, {'A', 'A'}, 0x20},
        {OrHexByte, "or", 0x25, {'A', 'A'}, 0xAF},   {XorHexByte, "xor", 0x25, {'F', 'F'}, 0xDA},
        {AndHexByte, "and", 0xFF, {'z', 'z'}, 0x00}, {OrHexByte, "or", 0x10, {'0', 'f'}, 0x1F},
    };
    for (const Case& c : cases) {
        uint8_t byte = c.byte;
        c.operation(byte, c.mask);
        EXPECT_EQ(byte, c.result) << c.name;
    }
    uint16_t word = 0xB6D9;
    AndWord(word, 0x0FF0);
    EXPECT_EQ(word, 0x06D0);
}

}  // namespace
