// The screenshot path: the console font and its Unicode table, the colours
// of each kind of attribute with the cursor, and the PNG that pcsim --png
// writes for a known screen.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>

#include "pcsim/console_font.h"
#include "pcsim/cp437.h"
#include "pcsim/screen_image.h"
#include "tests/pcsim/run_pcsim.h"

namespace {

using pcsim::ConsoleFont;
using pcsim::Rgb;
using pcsim::ScreenImage;
using pcsim::TextColour;
using pcsim_test::Scratch;

ConsoleFont DefaultFont() {
    ConsoleFont font;
    std::string error;
    EXPECT_TRUE(font.Load(pcsim::DefaultConsoleFont, error)) << error;
    return font;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST(ConsoleFont, EveryCodePage437CharacterHasItsGlyph) {
    ConsoleFont font = DefaultFont();
    for (int c = 0; c < 256; ++c)
        EXPECT_NE(font.Glyph(pcsim::Cp437Glyph(uint8_t(c))), nullptr) << std::hex << c;
    // Shapes that can be told without the font: the blank and the full block.
    const uint8_t* blank = font.Glyph(U' ');
    const uint8_t* full = font.Glyph(U'\u2588');
    for (int line = 0; line < 16; ++line) {
        EXPECT_EQ(blank[line], 0x00) << line;
        EXPECT_EQ(full[line], 0xFF) << line;
    }
}

// A PSF2 font of two glyphs: glyph 0 is 'A' and U+0391 (two-byte UTF-8),
// followed by a sequence that names 'B'; glyph 1 is 'B'. The sequence must
// not take 'B' away from glyph 1.
TEST(ConsoleFont, ReadsPsf2AndSkipsSequences) {
    Scratch dir;
    std::vector<uint8_t> f = {0x72, 0xB5, 0x4A, 0x86, 0,  0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0,
                              2,    0,    0,    0,    16, 0, 0, 0, 16, 0, 0, 0, 8, 0, 0, 0};
    for (int i = 0; i < 16; ++i) f.push_back(0x11);
    for (int i = 0; i < 16; ++i) f.push_back(0x22);
    f.insert(f.end(), {'A', 0xCE, 0x91, 0xFE, 'B', 'C', 0xFF, 'B', 0xFF});
    WriteBytes(dir / "two.psf", f);
    ConsoleFont font;
    std::string error;
    ASSERT_TRUE(font.Load(dir / "two.psf", error)) << error;
    ASSERT_NE(font.Glyph(U'A'), nullptr);
    EXPECT_EQ(font.Glyph(U'A')[0], 0x11);
    EXPECT_EQ(font.Glyph(U'\u0391'), font.Glyph(U'A'));
    ASSERT_NE(font.Glyph(U'B'), nullptr);
    EXPECT_EQ(font.Glyph(U'B')[0], 0x22);
    EXPECT_EQ(font.Glyph(U'C'), nullptr);
}

TEST(ConsoleFont, RefusesWhatItCannotDraw) {
    Scratch dir;
    std::vector<uint8_t> psf1WithoutTable = {0x36, 0x04, 0x00, 16};
    psf1WithoutTable.resize(4 + 256 * 16);
    std::vector<uint8_t> psf1Font8x8 = {0x36, 0x04, 0x02, 8};
    psf1Font8x8.resize(4 + 256 * 8 + 512, 0xFF);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"notable", psf1WithoutTable},
        {"8x8", psf1Font8x8},
        {"short", {0x36, 0x04, 0x02, 16, 0, 0}},
    };
    for (const Case& c : cases) {
        WriteBytes(dir / c.name, c.bytes);
        ConsoleFont font;
        std::string error;
        EXPECT_FALSE(font.Load(dir / c.name, error)) << c.name;
        EXPECT_NE(error, "") << c.name;
    }
    ConsoleFont font;
    std::string error;
    EXPECT_FALSE(font.Load(dir / "absent", error));
}

// Each attribute drawn on a blank (all background) and on the full block
// (all the character's colour), in two rows.
TEST(DrawScreen, AttributesAsTheyAreSeen) {
    struct Case {
        uint8_t attribute;
        int foreground, background;
        const char* what;
    } cases[] = {
        {0x07, 7, 0, "normal"},
        {0x70, 0, 7, "reverse video"},
        {0x0F, 15, 0, "intensity"},
        {0x1E, 14, 1, "yellow on blue"},
        {0x06, 6, 0, "brown"},
        {0x8F, 15, 0, "blinking, visible phase"},
        {0xF4, 4, 7, "blink bit is not background intensity"},
        {0xF8, 8, 7, "reverse video of a blinking bright cell"},
    };
    ConsoleFont font = DefaultFont();
    sim::TextPage page;
    for (size_t i = 0; i < std::size(cases); ++i) {
        page.At(2, int(i)) = {0x20, cases[i].attribute};
        page.At(3, int(i)) = {0xDB, cases[i].attribute};
    }
    page.SetCursor(24, 79);
    ScreenImage image = pcsim::DrawScreen(page, font);
    for (size_t i = 0; i < std::size(cases); ++i) {
        int x = int(i) * 8, y = 2 * 16;
        for (int dy = 0; dy < 32; ++dy)
            for (int dx = 0; dx < 8; ++dx)
                ASSERT_EQ(image.At(x + dx, y + dy),
                          TextColour(dy < 16 ? cases[i].background : cases[i].foreground))
                    << cases[i].what << " at " << dx << "," << dy;
    }
    EXPECT_EQ(TextColour(6), (Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(TextColour(9), (Rgb{0x55, 0x55, 0xFF}));
}

TEST(DrawScreen, CursorIsAnUnderlineInItsCellsColourAndOffPageNone) {
    ConsoleFont font = DefaultFont();
    sim::TextPage page;
    page.At(23, 0).attribute = 0x1E;
    page.SetCursor(23, 0);
    ScreenImage image = pcsim::DrawScreen(page, font);
    for (int dy = 0; dy < 16; ++dy)
        for (int dx = 0; dx < 8; ++dx)
            ASSERT_EQ(image.At(dx, 23 * 16 + dy), TextColour(dy == 13 || dy == 14 ? 14 : 1))
                << dx << "," << dy;

    page.SetCursor(255, 0);  // where MoveCursor(0, 1) leaves it
    image = pcsim::DrawScreen(page, font);
    for (int y = 0; y < ScreenImage::Height; ++y)
        for (int x = 0; x < ScreenImage::Width; ++x)
            ASSERT_EQ(image.At(x, y), TextColour(y / 16 == 23 && x < 8 ? 1 : 0)) << x << "," << y;
}

struct Png {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    std::vector<Rgb> pixels;
};

bool ReadPng(const std::string& path, Png& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    out.width = image.width;
    out.height = image.height;
    image.format = PNG_FORMAT_RGB;
    out.pixels.resize(size_t(image.width) * image.height);
    bool ok = png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr);
    // The header as written: 8 bits a channel, RGB.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    uint8_t header[26] = {};
    ok = f && std::fread(header, 1, sizeof header, f) == sizeof header && ok;
    if (f) std::fclose(f);
    out.bitDepth = header[24];
    out.colourType = header[25];
    return ok;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The title screen after E: every cell of the picture is the font's glyph of
// the page's character in the colours of its attribute from --screen, and
// the cursor rests at row 24, column 1.
TEST(PcsimPng, TitleScreenMatchesThePage) {
    Scratch dir;
    pcsim_test::Result r = pcsim_test::RunPcsim(
        {"--keys", "E", "--screen", dir / "s.txt", "--png", dir / "s.png", "physfmt"});
    ASSERT_EQ(r.status, 0) << r.err;
    Png png;
    ASSERT_TRUE(ReadPng(dir / "s.png", png));
    ASSERT_EQ(png.width, 640u);
    ASSERT_EQ(png.height, 400u);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);

    std::vector<std::string> lines = Lines(pcsim_test::ReadAll(dir / "s.txt"));
    ASSERT_EQ(lines.size(), 52u);
    ASSERT_EQ(lines[51], "cursor 24,1");
    ConsoleFont font = DefaultFont();
    int reverseCells = 0;
    for (int row = 0; row < 25; ++row) {
        ASSERT_EQ(lines[row].size(), 80u) << "the title screen is plain ASCII";
        for (int column = 0; column < 80; ++column) {
            int attribute = std::stoi(lines[26 + row].substr(column * 2, 2), nullptr, 16);
            ASSERT_TRUE(attribute == 0x07 || attribute == 0x70) << row << "," << column;
            reverseCells += attribute == 0x70;
            Rgb fg = TextColour(attribute & 15), bg = TextColour(attribute >> 4);
            const uint8_t* glyph = font.Glyph(char32_t(uint8_t(lines[row][column])));
            ASSERT_NE(glyph, nullptr);
            for (int dy = 0; dy < 16; ++dy) {
                bool cursor = row == 23 && column == 0 && (dy == 13 || dy == 14);
                for (int dx = 0; dx < 8; ++dx) {
                    bool on = cursor || (glyph[dy] & (0x80 >> dx));
                    ASSERT_EQ(png.pixels[size_t(row * 16 + dy) * 640 + column * 8 + dx],
                              on ? fg : bg)
                        << "cell " << row + 1 << "," << column + 1 << " pixel " << dx << "," << dy;
                }
            }
        }
    }
    EXPECT_EQ(reverseCells, 57 + 53);  // the bars of rows 12 and 23
}

TEST(PcsimPng, AnUnwritableFileIsAMachineFault) {
    Scratch dir;
    pcsim_test::Result r =
        pcsim_test::RunPcsim({"--keys", "E", "--png", dir / "absent/s.png", "physfmt"});
    EXPECT_EQ(r.status, 66);
    EXPECT_NE(r.err.find("s.png"), std::string::npos) << r.err;
    pcsim_test::Result empty = pcsim_test::RunPcsim({"--png", "", "physfmt"});
    EXPECT_EQ(empty.status, 64);
}

// The README's pictures are what the build's `screenshots` target took from
// this build: compared by their pixels, so that another zlib may pack them
// apart.
TEST(Screenshots, CommittedPicturesAreCurrent) {
    for (const char* name : {"title", "confirm", "failure", "complete"}) {
        Png made, committed;
        ASSERT_TRUE(ReadPng(std::string(SCREENSHOTS_DIR) + "/" + name + ".png", made))
            << SCREENSHOTS_DIR << "/" << name << ".png: build the screenshots target";
        ASSERT_TRUE(
            ReadPng(std::string(SOURCE_DIR) + "/docs/screenshots/" + name + ".png", committed))
            << name;
        EXPECT_EQ(made.width, committed.width) << name;
        EXPECT_EQ(made.height, committed.height) << name;
        EXPECT_TRUE(made.pixels == committed.pixels)
            << "docs/screenshots/" << name << ".png is out of date: run tools/screenshots.sh";
    }
}

}  // namespace
