#include "console/page_bounds.h"

#include "console/positioned_text.h"

namespace console {

uint16_t CellsOnPage(const int16_t& row, const int16_t& column, const int32_t& count) {
    if (row < 1 || row > ScreenRows || column < 1 || column > ScreenColumns || count < 1) {
        return 0;
    }
    const int32_t cellsLeft =
        int32_t{ScreenRows} * ScreenColumns - ((row - 1) * int32_t{ScreenColumns} + (column - 1));
    return static_cast<uint16_t>(count < cellsLeft ? count : cellsLeft);
}

}  // namespace console
