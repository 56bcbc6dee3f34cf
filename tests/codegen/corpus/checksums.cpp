// CRC-32 (the reflected polynomial EDB88320h, table-driven) and Adler-32 over
// a block of generated text, whole and in pieces: a checksum carried across
// calls must come out the same as one over the whole block.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

uint32_t crcTable[256];

void MakeCrcTable() {
    for (uint16_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (uint8_t bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }
}

uint32_t Crc32(uint32_t crc, const uint8_t* data, uint16_t length) {
    crc = ~crc;
    for (uint16_t i = 0; i < length; ++i) crc = crcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

constexpr uint32_t AdlerModulus = 65521;
// The most bytes whose sums cannot overflow 32 bits before the reduction.
constexpr uint16_t AdlerRun = 5552;

uint32_t Adler32(uint32_t adler, const uint8_t* data, uint16_t length) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (length > 0) {
        uint16_t run = length < AdlerRun ? length : AdlerRun;
        length = uint16_t(length - run);
        while (run--) {
            a += *data++;
            b += a;
        }
        a %= AdlerModulus;
        b %= AdlerModulus;
    }
    return b << 16 | a;
}

uint8_t text[3000];

void MakeText() {
    const char words[] =
        "the quick brown fox jumps over a lazy dog while seven zebras quietly hum ";
    uint16_t state = 12345;
    for (uint16_t i = 0; i < sizeof text; ++i) {
        state = uint16_t(state * 25173u + 13849u);
        // Mostly the words, now and then a byte of any value.
        text[i] =
            (state & 0x700) == 0x700 ? uint8_t(state >> 8) : uint8_t(words[i % (sizeof words - 1)]);
    }
}

}  // namespace

int main() {
    MakeCrcTable();
    MakeText();
    uint32_t whole = Crc32(0, text, sizeof text);
    uint32_t pieces = 0;
    for (uint16_t at = 0; at < sizeof text; at = uint16_t(at + 700)) {
        uint16_t length = sizeof text - at < 700 ? uint16_t(sizeof text - at) : 700;
        pieces = Crc32(pieces, text + at, length);
    }
    // "123456789" is the check value every CRC-32 implementation quotes.
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    uint32_t known = Crc32(0, check, sizeof check) ^ 0xCBF43926u;
    uint32_t adler = Adler32(1, text, sizeof text);
    uint32_t adlerPieces = Adler32(Adler32(1, text, 1234), text + 1234, sizeof text - 1234);
    uint32_t wikipedia = Adler32(1, reinterpret_cast<const uint8_t*>("Wikipedia"), 9) ^ 0x11E60398u;
    corpus::PrintChecksum("checksums", whole ^ (pieces - whole) ^ known ^ (adler * 3) ^
                                           (adlerPieces - adler) ^ wikipedia);
    return 0;
}
