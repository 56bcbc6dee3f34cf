#include "pcsim/console_font.h"

#include <zlib.h>

namespace pcsim {
namespace {

// gzread also reads a file that is not compressed, as it stands.
bool ReadWhole(const std::string& path, std::vector<uint8_t>& data) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t buffer[4096];
    int n;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0)
        data.insert(data.end(), buffer, buffer + n);
    bool ok = n == 0;
    return gzclose(file) == Z_OK && ok;
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
           uint32_t(d[at + 3]) << 24;
}

// Decodes one UTF-8 sequence of a PSF2 table at `at`; false when malformed.
bool NextUtf8(const std::vector<uint8_t>& d, size_t& at, char32_t& c) {
    uint8_t b = d[at++];
    int more = b < 0x80             ? 0
               : (b & 0xE0) == 0xC0 ? 1
               : (b & 0xF0) == 0xE0 ? 2
               : (b & 0xF8) == 0xF0 ? 3
                                    : -1;
    if (more < 0) return false;
    c = more == 0 ? b : b & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if (at >= d.size() || (d[at] & 0xC0) != 0x80) return false;
        c = c << 6 | (d[at++] & 0x3F);
    }
    return true;
}

}  // namespace

bool ConsoleFont::Load(const std::string& path, std::string& error) {
    std::vector<uint8_t> d;
    if (!ReadWhole(path, d)) {
        error = "cannot read the console font " + path;
        return false;
    }
    bitmaps.clear();
    index.clear();
    size_t glyphs = 0, bytesPerGlyph = 0, header = 0;
    bool hasTable = false, psf2 = false;
    int width = 0, height = 0;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        glyphs = (d[2] & 0x01) ? 512 : 256;
        hasTable = (d[2] & 0x06) != 0;
        bytesPerGlyph = d[3];
        width = 8;
        height = d[3];
        header = 4;
    } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
        psf2 = true;
        header = Le32(d, 8);
        hasTable = (Le32(d, 12) & 1) != 0;
        glyphs = Le32(d, 16);
        bytesPerGlyph = Le32(d, 20);
        height = int(Le32(d, 24));
        width = int(Le32(d, 28));
    } else {
        error = path + " is not a PSF console font";
        return false;
    }
    if (width != Width || height != Height || bytesPerGlyph != Height || !hasTable ||
        header + glyphs * bytesPerGlyph > d.size()) {
        error = path + " is not an 8x16 console font with a Unicode table";
        return false;
    }
    bitmaps.assign(d.begin() + header, d.begin() + header + glyphs * bytesPerGlyph);

    // The table: for each glyph its code points, then sequences (which a
    // single cell cannot show and are skipped), then the glyph's terminator.
    size_t at = header + glyphs * bytesPerGlyph;
    for (size_t glyph = 0; glyph < glyphs && at < d.size(); ++glyph) {
        bool inSequence = false;
        while (at < d.size()) {
            char32_t c;
            if (psf2) {
                if (d[at] == 0xFF) {
                    ++at;
                    break;
                }
                if (d[at] == 0xFE) {
                    ++at;
                    inSequence = true;
                    continue;
                }
                if (!NextUtf8(d, at, c)) {
                    error = path + ": malformed Unicode table";
                    return false;
                }
            } else {
                if (at + 1 >= d.size()) {
                    at = d.size();
                    break;
                }
                c = char32_t(d[at] | d[at + 1] << 8);
                at += 2;
                if (c == 0xFFFF) break;
                if (c == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
            }
            if (!inSequence) index.emplace(c, glyph);  // the first glyph named keeps the code point
        }
    }
    return true;
}

const uint8_t* ConsoleFont::Glyph(char32_t codePoint) const {
    auto it = index.find(codePoint);
    return it == index.end() ? nullptr : &bitmaps[it->second * Height];
}

}  // namespace pcsim
