// The text page as DOSBox-X shows it. The emulator hands out only its
// 720 x 400 frame (80 x 25 cells of 9 x 16 pixels), so the page is read back
// by matching each cell against the font, learnt once from GLYPHS.COM's
// screen, and naming its two colours from the palette row that program shows.
"use strict";

const Columns = 80;
const Rows = 25;
const CellWidth = 9;
const CellHeight = 16;
const FrameWidth = Columns * CellWidth;
const FrameHeight = Rows * CellHeight;

function CellPixels(frame, row, column) {
  const pixels = new Array(CellWidth * CellHeight);
  for (let y = 0; y < CellHeight; y++) {
    for (let x = 0; x < CellWidth; x++) {
      const at = ((row * CellHeight + y) * FrameWidth + column * CellWidth + x) * 3;
      pixels[y * CellWidth + x] = (frame[at] << 16) | (frame[at + 1] << 8) | frame[at + 2];
    }
  }
  return pixels;
}

function MaskKey(pixels, colour) {
  let key = "";
  for (const pixel of pixels) key += pixel === colour ? "1" : "0";
  return key;
}

// GLYPHS.COM's page: characters 00h-FFh from the top left in light grey on
// black, and row 6 a full block in each of the 16 colours.
function LearnFont(frame) {
  if (!frame || frame.length !== FrameWidth * FrameHeight * 3) {
    throw new Error("the glyph screen is not a 720 x 400 text frame");
  }
  const palette = [];
  for (let index = 0; index < 16; index++) palette.push(CellPixels(frame, 5, index)[0]);
  if (new Set(palette).size !== 16) throw new Error("the glyph screen's palette row is not 16 colours");
  const grey = palette[7];
  const glyphs = new Map();
  for (let code = 0; code < 256; code++) {
    const key = MaskKey(CellPixels(frame, Math.floor(code / Columns), code % Columns), grey);
    // Blank (00h, 20h, FFh) and full (DBh) cells have look-alikes: keep the
    // plain ones, so that a blank reads as a space.
    const preferred = code === 0x20 || code === 0xdb;
    if (!glyphs.has(key) || preferred) glyphs.set(key, code);
  }
  if (glyphs.size < 200) throw new Error(`the glyph screen shows only ${glyphs.size} distinct glyphs`);
  // A frame caught before GLYPHS.COM had drawn every row (a loaded machine)
  // would read every later screen wrong: each printable ASCII character must
  // have a glyph of its own, or the caller takes a later frame.
  const codes = new Set(glyphs.values());
  for (let code = 0x21; code < 0x7f; code++) {
    if (!codes.has(code)) throw new Error(`the glyph screen has no glyph of its own for ${code}`);
  }
  return { palette, glyphs };
}

// One cell: its character and attribute. A cell of one colour is a blank whose
// foreground cannot be seen (fg null). A cell that matches no glyph exactly
// (the cursor drawn over it) is matched with its bottom three lines ignored.
function DecodeCell(font, pixels) {
  const colours = [...new Set(pixels)];
  const indexOf = (colour) => {
    const index = font.palette.indexOf(colour);
    return index < 0 ? null : index;
  };
  if (colours.length === 1) return { code: 0x20, fg: null, bg: indexOf(colours[0]), solid: true };
  if (colours.length === 2) {
    for (const [fg, bg] of [colours, [colours[1], colours[0]]]) {
      const code = font.glyphs.get(MaskKey(pixels, fg));
      if (code !== undefined) return { code, fg: indexOf(fg), bg: indexOf(bg) };
    }
  }
  // The cursor, in the foreground colour, over the bottom lines.
  const top = pixels.slice(0, CellWidth * (CellHeight - 3));
  const topColours = [...new Set(top)];
  if (topColours.length === 1 && colours.length === 2) {
    const fg = colours.find((colour) => colour !== topColours[0]);
    return { code: 0x20, fg: indexOf(fg), bg: indexOf(topColours[0]) };
  }
  if (topColours.length === 2) {
    for (const [fg, bg] of [topColours, [topColours[1], topColours[0]]]) {
      const key = MaskKey(top, fg);
      for (const [glyph, code] of font.glyphs) {
        if (glyph.startsWith(key)) return { code, fg: indexOf(fg), bg: indexOf(bg) };
      }
    }
  }
  return { code: 0x3f, fg: null, bg: null, unknown: true };
}

// The page as 25 rows of 80 cells, or null while the frame is not a text page.
function DecodeScreen(font, frame) {
  if (!frame || frame.length !== FrameWidth * FrameHeight * 3) return null;
  const cells = [];
  for (let row = 0; row < Rows; row++) {
    const line = [];
    for (let column = 0; column < Columns; column++) {
      line.push(DecodeCell(font, CellPixels(frame, row, column)));
    }
    cells.push(line);
  }
  return new Screen(cells);
}

// Code page 437 as pcsim writes it, for reading its screen files back.
const Cp437Low =
  " \u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C" +
  "\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC";
const Cp437High =
  "\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC\u00C4\u00C5" +
  "\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6\u00DC\u00A2\u00A3\u00A5\u20A7\u0192" +
  "\u00E1\u00ED\u00F3\u00FA\u00F1\u00D1\u00AA\u00BA\u00BF\u2310\u00AC\u00BD\u00BC\u00A1\u00AB\u00BB" +
  "\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255D\u255C\u255B\u2510" +
  "\u2514\u2534\u252C\u251C\u2500\u253C\u255E\u255F\u255A\u2554\u2569\u2566\u2560\u2550\u256C\u2567" +
  "\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256B\u256A\u2518\u250C\u2588\u2584\u258C\u2590\u2580" +
  "\u03B1\u00DF\u0393\u03C0\u03A3\u03C3\u00B5\u03C4\u03A6\u0398\u03A9\u03B4\u221E\u03C6\u03B5\u2229" +
  "\u2261\u00B1\u2265\u2264\u2320\u2321\u00F7\u2248\u00B0\u2219\u00B7\u221A\u207F\u00B2\u25A0\u00A0";
const Cp437Codes = new Map();
for (let code = 0x7e; code >= 0x20; code--) Cp437Codes.set(String.fromCharCode(code), code);
Cp437Codes.set("\u2302", 0x7f);
Array.from(Cp437Low).forEach((glyph, code) => Cp437Codes.set(glyph, code));
Array.from(Cp437High).forEach((glyph, index) => Cp437Codes.set(glyph, 0x80 + index));
Cp437Codes.set(" ", 0x20);

function Cp437Code(glyph) {
  const code = Cp437Codes.get(glyph);
  return code === undefined ? 0x3f : code;
}

function Describe(code) {
  return code >= 0x21 && code <= 0x7e ? `'${String.fromCharCode(code)}'` : `${code.toString(16).padStart(2, "0")}h`;
}

class Screen {
  constructor(cells) {
    this.cells = cells;
  }
  Text(row) {
    return this.cells[row].map((cell) => String.fromCharCode(cell.code)).join("");
  }
  // The same characters and backgrounds: the blinking cursor aside.
  Same(other) {
    return this.cells.every((line, row) =>
      line.every((cell, column) => {
        const theirs = other.cells[row][column];
        return cell.code === theirs.code && cell.bg === theirs.bg;
      }),
    );
  }
  Lines() {
    return this.cells.map((_, row) => this.Text(row));
  }
  // Compares with a page of [code, attribute] cells (see PcsimPage and
  // DumpPage): every character, and of each attribute what the frame shows
  // (blink shows as the background's low three bits). Rows in `ignoreRows`
  // (1-based) are left out. Returns the differences, at most `limit`.
  Differences(page, ignoreRows = [], limit = 12) {
    const differences = [];
    for (let row = 0; row < Rows; row++) {
      if (ignoreRows.includes(row + 1)) continue;
      for (let column = 0; column < Columns; column++) {
        const cell = this.cells[row][column];
        const [want, attribute] = page[row][column];
        const fg = attribute & 0x0f;
        const bg = (attribute >> 4) & 0x07;
        const blank = want === 0x00 || want === 0x20 || want === 0xff;
        let same;
        if (cell.solid) {
          same = (blank && cell.bg === bg) || (want === 0xdb && cell.bg === fg) || fg === bg;
        } else {
          same = cell.code === want && cell.fg === fg && cell.bg === bg;
        }
        if (!same) {
          differences.push(
            `row ${row + 1}, column ${column + 1}: ${Describe(cell.code)} fg ${cell.fg} bg ${cell.bg}, ` +
              `expected ${Describe(want)} attribute ${attribute.toString(16).padStart(2, "0")}`,
          );
          if (differences.length >= limit) return differences;
        }
      }
    }
    return differences;
  }
  toString() {
    return this.Lines()
      .map((line) => "|" + line.replace(/[^\x20-\x7e]/g, "?") + "|")
      .join("\n");
  }
}

// A page written by pcsim --screen: 25 lines of UTF-8 text, the word
// "attributes", 25 lines of hex attributes.
function PcsimPage(text) {
  const lines = text.split("\n");
  return Array.from({ length: Rows }, (_, row) => {
    const codes = Array.from(lines[row] || "").map((glyph) => Cp437Code(glyph));
    const attributes = lines[Rows + 1 + row] || "";
    return Array.from({ length: Columns }, (_, column) => [
      codes[column] === undefined ? 0x20 : codes[column],
      parseInt(attributes.substr(column * 2, 2), 16) || 0,
    ]);
  });
}

// The text page's 4000 bytes (character, attribute) as SCRDUMP.EXE writes them.
function DumpPage(bytes) {
  return Array.from({ length: Rows }, (_, row) =>
    Array.from({ length: Columns }, (_, column) => {
      const at = (row * Columns + column) * 2;
      return [bytes[at], bytes[at + 1]];
    }),
  );
}

module.exports = { LearnFont, DecodeScreen, PcsimPage, DumpPage };
