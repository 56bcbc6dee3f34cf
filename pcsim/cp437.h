// The glyphs of the PC's character set (code page 437) as Unicode, as the
// screen shows them: 01h-1Fh and 7Fh are the pictures the adapter draws.
#pragma once
#include <stdint.h>

#include <string>

namespace pcsim {

// The Unicode code point of the glyph of `character`; 00h is a blank.
char32_t Cp437Glyph(uint8_t character);
// The glyph as UTF-8.
std::string Cp437Utf8(uint8_t character);

}  // namespace pcsim
