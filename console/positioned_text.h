// Text, blanks and reverse or normal video at screen positions counted from 1
// (row 1 at the top, column 1 at the left) on the 80x25 page.
#pragma once
#include <stdint.h>

namespace console {

inline constexpr int16_t ScreenRows = 25;
inline constexpr int16_t ScreenColumns = 80;

// Where ParkCursor rests the cursor, and the column ClearToEnd starts at.
inline constexpr int16_t RestingRow = 24;
inline constexpr int16_t RestingColumn = 1;
inline constexpr int16_t ClearingColumn = 1;

// Moves the cursor to (row, column). Each value less 1 goes to the BIOS as
// its low byte, so row 0 arrives as 255 and 257 as 0.
void MoveCursor(const int16_t& row, const int16_t& column);

// Prints the '$'-ended text from (row, column); the cursor ends behind it.
void ShowText(const int16_t& row, const int16_t& column, const char* text);

// Rests the cursor at row 24, column 1.
void ParkCursor();

// Blanks rows `row` through 24 from column 1 with the normal attribute and
// leaves the cursor at (row, 1). Row 25 is never blanked.
void ClearToEnd(const int16_t& row);

// Blanks `count` cells from (row, column) on, row after row, with the normal
// attribute; the cursor stays at (row, column).
void BlankCells(const int16_t& row, const int16_t& column, const int16_t& count);

// HighlightSpan turns the cells of `row` from `first` to `last`, both
// included, to reverse video, NormalSpan to the normal attribute; the
// characters stay. The cursor ends on the last cell and does not move when
// last < first.
void HighlightSpan(const int16_t& row, const int16_t& first, const int16_t& last);
void NormalSpan(const int16_t& row, const int16_t& first, const int16_t& last);

// The walk of every span operation: for each column from `first` to `last`,
// MoveCursor(row, column), then `change` on that cell. The counter is wider
// than the columns so that a span ending at column 32767 still ends.
template <typename CellChange>
inline void ForEachCellOfSpan(int16_t row, int16_t first, int16_t last, CellChange change) {
    for (int32_t column = first; column <= last; ++column) {
        MoveCursor(row, static_cast<int16_t>(column));
        change();
    }
}

}  // namespace console
