#include "sim/model/text_page.h"

namespace sim {

void TextPage::SetCursor(uint8_t row, uint8_t column) {
    row_ = row;
    column_ = column;
}

Cell TextPage::ReadCell() const {
    if (!CursorOnPage()) return Cell{};
    return cells_[row_][column_];
}

void TextPage::WriteCells(uint8_t character, uint8_t attribute, uint16_t count) {
    if (!CursorOnPage()) return;
    int index = row_ * kColumns + column_;
    const int end = kRows * kColumns;
    for (uint32_t n = 0; n < count && index < end; ++n, ++index)
        cells_[index / kColumns][index % kColumns] = Cell{character, attribute};
}

void TextPage::ScrollUp() {
    for (int row = 1; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            cells_[row - 1][column] = cells_[row][column];
    for (int column = 0; column < kColumns; ++column) cells_[kRows - 1][column] = Cell{};
}

}  // namespace sim
