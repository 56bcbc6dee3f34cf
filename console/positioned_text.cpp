#include "console/positioned_text.h"

#include "console/page_bounds.h"
#include "console/screen_primitives.h"

namespace console {

void MoveCursor(const int16_t& row, const int16_t& column) {
    const uint8_t biosRow = static_cast<uint8_t>(row - 1);
    const uint8_t biosColumn = static_cast<uint8_t>(column - 1);
    SetCursorCell(biosRow, biosColumn);
}

void ShowText(const int16_t& row, const int16_t& column, const char* text) {
    MoveCursor(row, column);
    WriteText(text);
}

void ParkCursor() { MoveCursor(RestingRow, RestingColumn); }

void ClearToEnd(const int16_t& row) {
    MoveCursor(row, ClearingColumn);
    // (25 - row) rows: from `row` through row 24.
    const int32_t count = (int32_t{ScreenRows} - row) * ScreenColumns;
    WriteBlanks(CellsOnPage(row, ClearingColumn, count));
}

void BlankCells(const int16_t& row, const int16_t& column, const int16_t& count) {
    MoveCursor(row, column);
    WriteBlanks(CellsOnPage(row, column, int32_t{count}));
}

void HighlightSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCellOfSpan(row, first, last, CellReverse);
}

void NormalSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCellOfSpan(row, first, last, CellNormal);
}

}  // namespace console
