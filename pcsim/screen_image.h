// The text page as a person sees it on a VGA in 80x25 colour text mode:
// 8x16 glyphs, the 16 text colours, and blinking shown in its visible phase.
#pragma once
#include <stdint.h>

#include <vector>

#include "pcsim/console_font.h"
#include "sim/model/text_page.h"

namespace pcsim {

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// The colours of the text attribute's 4-bit values, as the VGA's default
// palette shows them (colour 6 is brown, not dark yellow).
Rgb TextColour(int colour);

struct ScreenImage {
    static constexpr int Width = sim::TextPage::Columns * ConsoleFont::Width;  // 640
    static constexpr int Height = sim::TextPage::Rows * ConsoleFont::Height;   // 400
    std::vector<Rgb> pixels = std::vector<Rgb>(size_t(Width) * Height);        // row by row
    Rgb At(int x, int y) const { return pixels[size_t(y) * Width + x]; }
};

// With blinking enabled, as the BIOS leaves it, bit 7 of an attribute makes
// the character blink and the background takes only bits 4 to 6. The image
// shows the phase in which the character is visible, and the cursor, when it
// is on the page, as the blinking underline of the VGA's mode 3 (scan lines
// 13 and 14) in the colour of its cell's character.
ScreenImage DrawScreen(const sim::TextPage& page, const ConsoleFont& font);

}  // namespace pcsim
