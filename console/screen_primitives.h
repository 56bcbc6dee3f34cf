// The five screen primitives under the positioned-text operations: each is
// one BIOS video call on page 0 (or a read and a rewrite of one cell), or one
// DOS console output call; and the cell rewrite that they share with the
// emphasis operations.
#pragma once
#include <stdint.h>

#include "platform/video.h"

namespace console {

// The library's normal attribute: light grey on black.
inline constexpr uint8_t NormalAttribute = 0x07;

// BIOS 02h: moves the cursor to the 0-based cell; only the low byte of each
// argument reaches the BIOS.
void SetCursorCell(const uint8_t& row, const uint8_t& column);

// DOS 09h: the characters of `text` up to its '$', at the cursor, as console
// output (the cursor moves on, each cell keeps its attribute).
void WriteText(const char* text);

// BIOS 09h: `count` blanks with the normal attribute from the cursor on
// through the following cells; the cursor stays.
void WriteBlanks(const uint16_t& count);

// Reverse video of the cell under the cursor: background 7, foreground 0,
// intensity and blink kept.
void CellReverse();

// The normal attribute on the cell under the cursor.
void CellNormal();

// What every cell operation comes down to: the cell under the cursor is read
// and its own character written back once with the attribute (old AND keep)
// OR set; the cursor does not move. Inlined into each operation: the
// formatter links only CellReverse, which an out-of-line copy would make
// larger.
[[gnu::always_inline]] inline void RewriteCellAttribute(uint8_t keep, uint8_t set) {
    uint8_t character = 0;
    uint8_t attribute = 0;
    platform::video::ReadCell(character, attribute);
    platform::video::WriteCells(character, static_cast<uint8_t>((attribute & keep) | set), 1);
}

}  // namespace console
