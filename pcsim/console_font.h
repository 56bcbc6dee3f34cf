// A Linux console font (PSF version 1 or 2, gzip-compressed or not) with its
// Unicode table, so that a screenshot can draw the PC's glyphs with the
// shapes of the 8x16 font the VGA text mode shows.
#pragma once
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

namespace pcsim {

// Debian's console-data font of the code page 437 shapes.
inline constexpr char DefaultConsoleFont[] = "/usr/share/consolefonts/default8x16.psf.gz";

class ConsoleFont {
  public:
    static constexpr int Width = 8;
    static constexpr int Height = 16;

    // Reads the font; only 8x16 fonts with a Unicode table are taken, since
    // the glyphs are found by their code points.
    bool Load(const std::string& path, std::string& error);

    // The 16 rows of the glyph for `codePoint` (bit 7 the leftmost pixel),
    // or null when the font has none.
    const uint8_t* Glyph(char32_t codePoint) const;

  private:
    std::vector<uint8_t> bitmaps;  // Height bytes per glyph
    std::map<char32_t, size_t> index;
};

}  // namespace pcsim
