#include "sim/model/text_page.h"

namespace sim {

void TextPage::SetCursor(uint8_t row, uint8_t column) {
    cursorRow = row;
    cursorColumn = column;
}

Cell TextPage::ReadCell() const {
    if (!CursorOnPage()) return Cell{};
    return cells[cursorRow][cursorColumn];
}

void TextPage::WriteCells(uint8_t character, uint8_t attribute, uint16_t count) {
    if (!CursorOnPage()) return;
    int index = cursorRow * Columns + cursorColumn;
    const int end = Rows * Columns;
    for (uint32_t n = 0; n < count && index < end; ++n, ++index)
        cells[index / Columns][index % Columns] = Cell{character, attribute};
}

void TextPage::ScrollUp() {
    for (int row = 1; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            cells[row - 1][column] = cells[row][column];
    for (int column = 0; column < Columns; ++column) cells[Rows - 1][column] = Cell{};
}

}  // namespace sim
