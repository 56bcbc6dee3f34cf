// Base64 as mail and web code uses it: encoding with padding, decoding that
// rejects characters outside the alphabet and misplaced padding, and the
// round trip over every length from 0 to 40 of generated binary data.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

uint16_t Encode(const uint8_t* data, uint16_t length, char* out) {
    uint16_t written = 0;
    for (uint16_t i = 0; i < length; i = uint16_t(i + 3)) {
        uint32_t group = uint32_t(data[i]) << 16;
        if (i + 1 < length) group |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < length) group |= data[i + 2];
        out[written++] = alphabet[group >> 18 & 63];
        out[written++] = alphabet[group >> 12 & 63];
        out[written++] = i + 1 < length ? alphabet[group >> 6 & 63] : '=';
        out[written++] = i + 2 < length ? alphabet[group & 63] : '=';
    }
    return written;
}

int8_t Value(char c) {
    if (c >= 'A' && c <= 'Z') return int8_t(c - 'A');
    if (c >= 'a' && c <= 'z') return int8_t(c - 'a' + 26);
    if (c >= '0' && c <= '9') return int8_t(c - '0' + 52);
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The decoded length, or -1 for text that is not Base64.
int16_t Decode(const char* text, uint16_t length, uint8_t* out) {
    if (length % 4) return -1;
    int16_t written = 0;
    for (uint16_t i = 0; i < length; i = uint16_t(i + 4)) {
        bool last = i + 4 == length;
        uint8_t padding = 0;
        uint32_t group = 0;
        for (uint8_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int8_t v = Value(c);
            if (c == '=' && last && k >= 2) {
                ++padding;
                v = 0;
            } else if (v < 0 || padding) {
                return -1;  // outside the alphabet, or a character after '='
            }
            group = group << 6 | uint8_t(v);
        }
        out[written++] = uint8_t(group >> 16);
        if (padding < 2) out[written++] = uint8_t(group >> 8);
        if (padding < 1) out[written++] = uint8_t(group);
    }
    return written;
}

}  // namespace

int main() {
    uint8_t data[40], back[40];
    char text[64];
    uint16_t state = 31337;
    for (uint8_t i = 0; i < 40; ++i) {
        state = uint16_t(state * 25173u + 13849u);
        data[i] = uint8_t(state >> 5);
    }
    uint32_t sum = 0, wrong = 0;
    for (uint16_t length = 0; length <= 40; ++length) {
        uint16_t encoded = Encode(data, length, text);
        for (uint16_t i = 0; i < encoded; ++i) sum = sum * 31 + uint8_t(text[i]);
        int16_t decoded = Decode(text, encoded, back);
        wrong += decoded != int16_t(length);
        for (uint16_t i = 0; i < length; ++i) wrong += back[i] != data[i];
    }
    // RFC 4648's example, and text that must be refused.
    const uint8_t foobar[] = {'f', 'o', 'o', 'b', 'a', 'r'};
    uint16_t length = Encode(foobar, 6, text);
    const char expected[] = "Zm9vYmFy";
    for (uint8_t i = 0; i < 8; ++i) wrong += text[i] != expected[i];
    wrong += length != 8;
    wrong += Decode("Zm9v!mFy", 8, back) != -1;
    wrong += Decode("Zg=a", 4, back) != -1;
    wrong += Decode("Zg==Zm9v", 8, back) != -1;
    wrong += Decode("Zm9", 3, back) != -1;
    wrong += Decode("Zg==", 4, back) != 1 || back[0] != 'f';
    corpus::PrintChecksum("base64", sum ^ wrong << 28);
    return 0;
}
