#include "physfmt/console/positioned_text.h"

#include "physfmt/console/screen_primitives.h"

namespace physfmt::console {

void MoveCursor(const int16_t& row, const int16_t& column) {
    const uint8_t biosRow = static_cast<uint8_t>(row - 1);
    const uint8_t biosColumn = static_cast<uint8_t>(column - 1);
    SetCursorCell(biosRow, biosColumn);
}

void ShowText(const int16_t& row, const int16_t& column, const char* text) {
    MoveCursor(row, column);
    WriteText(text);
}

void ParkCursor() {
    MoveCursor(RestingRow, RestingColumn);
}

// How many of `count` blanks from (row, column) fall on the page. The BIOS
// writes through the following cells of video memory whatever the count, so
// the count is cut at the page's last cell here, and a start off the page or
// a count below 1 writes nothing.
static uint16_t BlanksOnPage(int16_t row, int16_t column, int32_t count) {
    if (row < 1 || row > ScreenRows || column < 1 || column > ScreenColumns || count < 1) {
        return 0;
    }
    const int32_t cellsLeft =
        int32_t{ScreenRows} * ScreenColumns - ((row - 1) * int32_t{ScreenColumns} + (column - 1));
    return static_cast<uint16_t>(count < cellsLeft ? count : cellsLeft);
}

void ClearToEnd(const int16_t& row) {
    MoveCursor(row, ClearingColumn);
    // (25 - row) rows: from `row` through row 24.
    const int32_t count = (int32_t{ScreenRows} - row) * ScreenColumns;
    WriteBlanks(BlanksOnPage(row, ClearingColumn, count));
}

void BlankCells(const int16_t& row, const int16_t& column, const int16_t& count) {
    MoveCursor(row, column);
    WriteBlanks(BlanksOnPage(row, column, count));
}

// Walks the span one cell at a time. The counter is wider than the columns so
// that a span ending at column 32767 still ends.
template <typename CellChange>
static void ForEachCellOfSpan(int16_t row, int16_t first, int16_t last, CellChange change) {
    for (int32_t column = first; column <= last; ++column) {
        MoveCursor(row, static_cast<int16_t>(column));
        change();
    }
}

void HighlightSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCellOfSpan(row, first, last, CellReverse);
}

void NormalSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCellOfSpan(row, first, last, CellNormal);
}

}  // namespace physfmt::console
