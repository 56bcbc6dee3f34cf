// The 80x25 text page of the colour adapter, display page 0, and the BIOS
// video services that the programs use on it (int 10h, 02h, 08h and 09h).
#pragma once
#include <stdint.h>

namespace sim {

struct Cell {
    uint8_t character = 0x20;
    uint8_t attribute = 0x07;
    bool operator==(const Cell&) const = default;
};

class TextPage {
  public:
    static constexpr int Rows = 25;
    static constexpr int Columns = 80;

    // 02h: the cursor takes the 8-bit row and column as given, on the page
    // or not; an off-page cursor is kept so that later writes can ignore it.
    void SetCursor(uint8_t row, uint8_t column);
    // 08h: the cell under the cursor; an off-page cursor reads a blank 07h.
    Cell ReadCell() const;
    // 09h: `count` copies from the cursor on through the following cells, row
    // after row, stopping at the page's end; the cursor stays, nothing scrolls.
    void WriteCells(uint8_t character, uint8_t attribute, uint16_t count);

    uint8_t CursorRow() const { return cursorRow; }
    uint8_t CursorColumn() const { return cursorColumn; }
    bool CursorOnPage() const { return cursorRow < Rows && cursorColumn < Columns; }

    // Direct access for the console output rules, front ends and tests
    // (0-based; the caller keeps row and column on the page).
    const Cell& At(int row, int column) const { return cells[row][column]; }
    Cell& At(int row, int column) { return cells[row][column]; }

    // Moves every row up by one; the new bottom row is blank with 07h.
    void ScrollUp();

  private:
    Cell cells[Rows][Columns];
    uint8_t cursorRow = 0;
    uint8_t cursorColumn = 0;
};

}  // namespace sim
