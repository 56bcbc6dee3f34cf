#include "pcsim/screen_image.h"

#include "pcsim/cp437.h"

namespace pcsim {
namespace {

constexpr int CursorFirstLine = 13;
constexpr int CursorLastLine = 14;

const uint8_t BlankGlyph[ConsoleFont::Height] = {};

}  // namespace

Rgb TextColour(int colour) {
    static const Rgb Palette[16] = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    };
    return Palette[colour & 15];
}

ScreenImage DrawScreen(const sim::TextPage& page, const ConsoleFont& font) {
    ScreenImage image;
    for (int row = 0; row < sim::TextPage::Rows; ++row) {
        for (int column = 0; column < sim::TextPage::Columns; ++column) {
            const sim::Cell& cell = page.At(row, column);
            Rgb foreground = TextColour(cell.attribute & 0x0F);
            Rgb background = TextColour((cell.attribute >> 4) & 0x07);
            const uint8_t* glyph = font.Glyph(Cp437Glyph(cell.character));
            if (!glyph) glyph = font.Glyph(U' ');
            if (!glyph) glyph = BlankGlyph;
            bool cursorHere =
                page.CursorOnPage() && page.CursorRow() == row && page.CursorColumn() == column;
            for (int line = 0; line < ConsoleFont::Height; ++line) {
                uint8_t bits = glyph[line];
                if (cursorHere && line >= CursorFirstLine && line <= CursorLastLine) bits = 0xFF;
                Rgb* out =
                    &image.pixels[size_t(row * ConsoleFont::Height + line) * ScreenImage::Width +
                                  column * ConsoleFont::Width];
                for (int x = 0; x < ConsoleFont::Width; ++x)
                    out[x] = (bits & (0x80 >> x)) ? foreground : background;
            }
        }
    }
    return image;
}

}  // namespace pcsim
