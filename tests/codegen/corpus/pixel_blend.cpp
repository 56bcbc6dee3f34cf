// 8-bit pixel arithmetic: fading by saturating subtraction, brightening by
// saturating addition, alpha blending with rounding, a difference image,
// and a float gain applied through a clamp that sends NaN to black; over a
// small generated RGB image, whose bytes are then checksummed.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

constexpr uint16_t Pixels = 32 * 24;
uint8_t image[Pixels][3], other[Pixels][3];

uint8_t SubtractSaturated(uint8_t a, uint8_t b) { return a > b ? uint8_t(a - b) : 0; }
uint16_t SubtractSaturated16(uint16_t a, uint16_t b) { return a > b ? uint16_t(a - b) : 0; }
uint8_t AddSaturated(uint8_t a, uint8_t b) {
    uint16_t sum = uint16_t(a + b);
    return sum > 255 ? 255 : uint8_t(sum);
}

// alpha of 256 is the source alone.
uint8_t Blend(uint8_t source, uint8_t destination, uint16_t alpha) {
    return uint8_t((uint32_t(source) * alpha + uint32_t(destination) * (256 - alpha) + 128) >> 8);
}

uint8_t Gain(uint8_t value, float gain) {
    float scaled = float(value) * gain;
    // Written so that NaN fails the first test.
    if (!(scaled >= 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return uint8_t(scaled + 0.5f);
}

// Adler-32; the image is small enough for the sums to be reduced once, at the end.
uint32_t Checksum(const uint8_t (*pixels)[3]) {
    uint32_t a = 1, b = 0;
    for (uint16_t i = 0; i < Pixels; ++i) {
        for (uint8_t c = 0; c < 3; ++c) {
            a += pixels[i][c];
            b += a;
        }
    }
    return b % 65521 << 16 | a % 65521;
}

}  // namespace

int main() {
    for (uint16_t i = 0; i < Pixels; ++i) {
        uint8_t x = uint8_t(i % 32), y = uint8_t(i / 32);
        image[i][0] = uint8_t(x * 8);
        image[i][1] = uint8_t(y * 10 + x);
        image[i][2] = uint8_t((x ^ y) * 9);
        other[i][0] = uint8_t(255 - x * 3);
        other[i][1] = uint8_t(y * y);
        other[i][2] = uint8_t(i);
    }
    uint32_t sum = Checksum(image);
    for (uint8_t step = 0; step < 4; ++step) {
        for (uint16_t i = 0; i < Pixels; ++i)
            for (uint8_t c = 0; c < 3; ++c) image[i][c] = SubtractSaturated(image[i][c], 40);
        sum = sum * 3 + Checksum(image);
    }
    for (uint16_t i = 0; i < Pixels; ++i)
        for (uint8_t c = 0; c < 3; ++c) image[i][c] = AddSaturated(image[i][c], other[i][c]);
    sum = sum * 5 + Checksum(image);
    for (uint16_t i = 0; i < Pixels; ++i)
        for (uint8_t c = 0; c < 3; ++c)
            image[i][c] = Blend(other[i][c], image[i][c], uint16_t(i % 257));
    sum = sum * 7 + Checksum(image);
    uint16_t energy = 0;
    for (uint16_t i = 0; i < Pixels; ++i) {
        uint8_t difference = uint8_t(SubtractSaturated(image[i][1], other[i][1]) |
                                     SubtractSaturated(other[i][1], image[i][1]));
        energy = uint16_t(energy + SubtractSaturated16(difference, 16));
    }
    float zero = 0.0f;
    const float gains[] = {0.5f, 1.25f, 3.0f, -1.0f, zero / zero};
    for (float gain : gains) {
        for (uint16_t i = 0; i < Pixels; i = uint16_t(i + 7))
            sum = sum * 3 + Gain(image[i][0], gain);
    }
    uint32_t known = (SubtractSaturated(10, 20) == 0 ? 0 : 1) |
                     (AddSaturated(200, 100) == 255 ? 0 : 2) |
                     (Blend(200, 100, 128) == 150 ? 0 : 4) | (Gain(100, zero / zero) == 0 ? 0 : 8);
    corpus::PrintChecksum("pixel_blend", sum ^ energy ^ known << 28);
    return 0;
}
