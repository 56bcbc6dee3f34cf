// An LZ77-style compressor with a hash of the next three bytes to find
// earlier matches, its decompressor, and the round trip over repetitive text
// and over noise: the restored bytes must equal the original, and the
// checksum covers the compressed stream too.
//
// The stream: a flag byte for each group of eight items, bit set for a
// match (two bytes: a 12-bit distance back and a 4-bit length less three),
// clear for a literal byte.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"
#include "tests/codegen/corpus/corpus_memory.h"

namespace {

constexpr uint16_t Window = 4095;
constexpr uint8_t MinMatch = 3, MaxMatch = 18;
constexpr uint16_t InputSize = 2400;

uint8_t input[InputSize], packed[InputSize + InputSize / 8 + 8], restored[InputSize];
uint16_t lastSeen[1024];  // position + 1 of the last place each hash was seen

uint16_t Hash3(const uint8_t* p) { return uint16_t((p[0] << 5 ^ p[1] << 2 ^ p[2]) & 1023); }

uint16_t Compress(const uint8_t* in, uint16_t length, uint8_t* out) {
    memset(lastSeen, 0, sizeof lastSeen);
    uint16_t at = 0, written = 0, flagAt = 0;
    uint8_t items = 8;
    while (at < length) {
        if (items == 8) {
            flagAt = written++;
            out[flagAt] = 0;
            items = 0;
        }
        uint16_t best = 0, distance = 0;
        if (length - at >= MinMatch) {
            uint16_t h = Hash3(in + at);
            uint16_t candidate = lastSeen[h];
            lastSeen[h] = uint16_t(at + 1);
            if (candidate && at - (candidate - 1) <= Window) {
                uint16_t from = uint16_t(candidate - 1);
                uint16_t limit = length - at < MaxMatch ? uint16_t(length - at) : MaxMatch;
                while (best < limit && in[from + best] == in[at + best]) ++best;
                distance = uint16_t(at - from);
            }
        }
        if (best >= MinMatch) {
            out[flagAt] = uint8_t(out[flagAt] | 1 << items);
            uint16_t code = uint16_t(distance << 4 | (best - MinMatch));
            out[written++] = uint8_t(code >> 8);
            out[written++] = uint8_t(code);
            // The positions inside the match are remembered too.
            for (uint16_t k = 1; k < best && at + k + MinMatch <= length; ++k)
                lastSeen[Hash3(in + at + k)] = uint16_t(at + k + 1);
            at = uint16_t(at + best);
        } else {
            out[written++] = in[at++];
        }
        ++items;
    }
    return written;
}

uint16_t Decompress(const uint8_t* in, uint16_t length, uint8_t* out) {
    uint16_t at = 0, written = 0;
    while (at < length) {
        uint8_t flags = in[at++];
        for (uint8_t item = 0; item < 8 && at < length; ++item) {
            if (flags & 1 << item) {
                uint16_t code = uint16_t(in[at] << 8 | in[at + 1]);
                at = uint16_t(at + 2);
                uint16_t distance = code >> 4;
                uint8_t count = uint8_t((code & 15) + MinMatch);
                // Byte by byte: a match may overlap what it produces.
                while (count--) {
                    out[written] = out[written - distance];
                    ++written;
                }
            } else {
                out[written++] = in[at++];
            }
        }
    }
    return written;
}

uint32_t Fold(uint32_t sum, const uint8_t* bytes, uint16_t length) {
    for (uint16_t i = 0; i < length; ++i) sum = (sum ^ bytes[i]) * 0x01000193u;
    return sum;
}

uint32_t RoundTrip(uint32_t sum) {
    uint16_t packedLength = Compress(input, InputSize, packed);
    memset(restored, 0xEE, sizeof restored);
    uint16_t restoredLength = Decompress(packed, packedLength, restored);
    bool same = restoredLength == InputSize && memcmp(input, restored, InputSize) == 0;
    sum = Fold(sum, packed, packedLength);
    return (sum ^ packedLength) * 3 + (same ? 0 : 0x5A5A0000u);
}

}  // namespace

int main() {
    const char* phrases[] = {"to be or not to be, ", "that is the question; ",
                             "whether 'tis nobler ", "in the mind to suffer ",
                             "the slings and arrows "};
    uint16_t state = 1;
    for (uint16_t at = 0; at < InputSize;) {
        state = uint16_t(state * 75u + 74u);
        for (const char* p = phrases[state % 5]; *p && at < InputSize; ++p)
            input[at++] = uint8_t(*p);
    }
    uint32_t sum = RoundTrip(0);
    for (uint16_t i = 0; i < InputSize; ++i) {
        state = uint16_t(state * 75u + 74u);
        input[i] = uint8_t(state >> 7);
    }
    sum = RoundTrip(sum);
    corpus::PrintChecksum("lz_round_trip", sum);
    return 0;
}
