// Raster graphics in integers only: Bresenham lines in all octants, the
// midpoint circle, and a filled triangle from its edges, drawn into a
// 128x96 one-bit framebuffer, which is then checksummed row by row.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"
#include "tests/codegen/corpus/corpus_memory.h"

namespace {

constexpr int16_t Width = 128, Height = 96;
uint8_t frame[Height][Width / 8];

void Plot(int16_t x, int16_t y) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;  // clipped
    frame[y][x >> 3] = uint8_t(frame[y][x >> 3] | 0x80 >> (x & 7));
}

void Line(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    int16_t dx = int16_t(x1 > x0 ? x1 - x0 : x0 - x1);
    int16_t dy = int16_t(y1 > y0 ? y0 - y1 : y1 - y0);  // negative
    int16_t stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    int16_t error = int16_t(dx + dy);
    for (;;) {
        Plot(x0, y0);
        if (x0 == x1 && y0 == y1) break;
        int16_t twice = int16_t(2 * error);
        if (twice >= dy) {
            error = int16_t(error + dy);
            x0 = int16_t(x0 + stepX);
        }
        if (twice <= dx) {
            error = int16_t(error + dx);
            y0 = int16_t(y0 + stepY);
        }
    }
}

void Circle(int16_t cx, int16_t cy, int16_t radius) {
    int16_t x = radius, y = 0, decision = int16_t(1 - radius);
    while (x >= y) {
        // The eight points that the circle's symmetry gives for one step.
        for (uint8_t octant = 0; octant < 8; ++octant) {
            int16_t a = octant & 1 ? y : x, b = octant & 1 ? x : y;
            if (octant & 2) a = int16_t(-a);
            if (octant & 4) b = int16_t(-b);
            Plot(int16_t(cx + a), int16_t(cy + b));
        }
        ++y;
        if (decision < 0) {
            decision = int16_t(decision + 2 * y + 1);
        } else {
            --x;
            decision = int16_t(decision + 2 * (y - x) + 1);
        }
    }
}

// Scanlines between the two edges of a triangle, with the edges' x stepped
// in 8.8 fixed point.
void FillTriangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Sort by y.
    if (y1 < y0) {
        int16_t t = x0;
        x0 = x1;
        x1 = t;
        t = y0;
        y0 = y1;
        y1 = t;
    }
    if (y2 < y0) {
        int16_t t = x0;
        x0 = x2;
        x2 = t;
        t = y0;
        y0 = y2;
        y2 = t;
    }
    if (y2 < y1) {
        int16_t t = x1;
        x1 = x2;
        x2 = t;
        t = y1;
        y1 = y2;
        y2 = t;
    }
    if (y2 == y0) return;
    for (int16_t y = y0; y <= y2; ++y) {
        int32_t longX = (int32_t(x0) << 8) + (int32_t(x2 - x0) << 8) * (y - y0) / (y2 - y0);
        int32_t shortX;
        if (y < y1 || y1 == y2)
            shortX = y1 == y0 ? int32_t(x1) << 8
                              : (int32_t(x0) << 8) + (int32_t(x1 - x0) << 8) * (y - y0) / (y1 - y0);
        else
            shortX = (int32_t(x1) << 8) + (int32_t(x2 - x1) << 8) * (y - y1) / (y2 - y1);
        int16_t from = int16_t(longX >> 8), to = int16_t(shortX >> 8);
        if (from > to) {
            int16_t t = from;
            from = to;
            to = t;
        }
        for (int16_t x = from; x <= to; ++x) Plot(x, y);
    }
}

uint32_t FrameChecksum() {
    uint32_t sum = 0;
    uint16_t lit = 0;
    for (int16_t y = 0; y < Height; ++y) {
        for (int16_t b = 0; b < Width / 8; ++b) {
            uint8_t bits = frame[y][b];
            sum = sum * 31 + bits;
            for (; bits; bits &= uint8_t(bits - 1)) ++lit;
        }
        sum ^= uint32_t(y) << 24;
    }
    return sum ^ uint32_t(lit) << 16;
}

}  // namespace

int main() {
    memset(frame, 0, sizeof frame);
    // A star of lines through every octant from the centre, some leaving the frame.
    for (int16_t i = 0; i < 24; ++i) {
        int16_t x = int16_t(i * 11 - 60), y = int16_t(i * 7 % 90 - 45);
        Line(64, 48, int16_t(64 + x), int16_t(48 + y));
        Line(int16_t(64 - y), int16_t(48 + x / 2), 64, 48);
    }
    uint32_t lines = FrameChecksum();
    memset(frame, 0, sizeof frame);
    for (int16_t r = 3; r < 60; r = int16_t(r + 7)) Circle(int16_t(40 + r), 50, r);
    uint32_t circles = FrameChecksum();
    memset(frame, 0, sizeof frame);
    FillTriangle(5, 5, 120, 30, 40, 90);
    FillTriangle(100, 80, 60, 2, 127, 60);
    FillTriangle(-20, 50, 30, 50, 10, 95);  // a flat top, partly off the frame
    uint32_t triangles = FrameChecksum();
    // A horizontal line from 0 to 7 fills exactly the first byte.
    memset(frame, 0, sizeof frame);
    Line(0, 0, 7, 0);
    uint32_t known = (frame[0][0] ^ 0xFFu) | frame[0][1];
    corpus::PrintChecksum("bresenham", lines ^ circles * 3 ^ triangles * 5 ^ known);
    return 0;
}
