// Single-precision numerics without a maths library: square roots by
// Newton's iteration, the integral of a polynomial and of 1/(1+x^2) (pi/4)
// by the trapezoid and Simpson rules, a clamp, and conversions
// between float and integers; results go into the checksum as their bits.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

float SquareRoot(float value) {
    if (value <= 0.0f) return 0.0f;
    // A first guess from the exponent, then Newton until it stops moving.
    float guess = value > 1.0f ? value / 2.0f : 1.0f;
    for (uint8_t i = 0; i < 40; ++i) {
        float next = 0.5f * (guess + value / guess);
        if (next == guess) break;
        guess = next;
    }
    return guess;
}

float Polynomial(float x) { return ((2.0f * x - 3.0f) * x + 0.5f) * x + 1.0f; }
float Arctangent(float x) { return 1.0f / (1.0f + x * x); }

float Trapezoid(float (*f)(float), float from, float to, uint16_t steps) {
    float width = (to - from) / float(steps);
    float sum = 0.5f * (f(from) + f(to));
    for (uint16_t i = 1; i < steps; ++i) sum += f(from + width * float(i));
    return sum * width;
}

float Simpson(float (*f)(float), float from, float to, uint16_t steps) {
    float width = (to - from) / float(steps);
    float sum = f(from) + f(to);
    for (uint16_t i = 1; i < steps; ++i) sum += (i & 1 ? 4.0f : 2.0f) * f(from + width * float(i));
    return sum * width / 3.0f;
}

float Clamp(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

uint32_t Bits(float value) { return __builtin_bit_cast(uint32_t, value); }

}  // namespace

int main() {
    uint32_t sum = 0;
    for (uint16_t n = 0; n < 60; ++n) {
        float root = SquareRoot(float(n) * 1.75f + 0.01f);
        sum = sum * 3 + Bits(root);
    }
    float pi = 4.0f * Simpson(Arctangent, 0.0f, 1.0f, 64);
    float piTrapezoid = 4.0f * Trapezoid(Arctangent, 0.0f, 1.0f, 64);
    float area = Simpson(Polynomial, -1.0f, 2.0f, 30);  // exactly 2.25
    sum ^= Bits(pi) ^ Bits(piTrapezoid) * 5 ^ Bits(area) * 7;
    sum = sum * 11 + Bits(Clamp(-7.5f, -1.0f, 1.0f)) + Bits(Clamp(3.0f, -1.0f, 1.0f)) +
          Bits(Clamp(-0.25f, -1.0f, 1.0f));
    for (int32_t i = -100000; i < 100000; i += 7919) {
        float f = float(i) * 0.37f;
        sum = sum * 13 + uint32_t(int32_t(f)) + Bits(float(uint32_t(i + 100000)));
    }
    // Close to the true values: pi within 1e-5, the area within 1e-5.
    float piError = pi > 3.14159265f ? pi - 3.14159265f : 3.14159265f - pi;
    float areaError = area > 2.25f ? area - 2.25f : 2.25f - area;
    uint32_t known = (piError < 1e-5f ? 0 : 1) | (areaError < 1e-5f ? 0 : 2) |
                     (SquareRoot(2.25f) == 1.5f ? 0 : 4);
    corpus::PrintChecksum("float_numerics", sum ^ known << 28);
    return 0;
}
