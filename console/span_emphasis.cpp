#include "console/span_emphasis.h"

#include "console/cell_emphasis.h"
#include "console/positioned_text.h"

namespace console {

void BrightSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCellOfSpan(row, first, last, CellBright);
}

void BlinkSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCellOfSpan(row, first, last, CellBlink);
}

void HiddenSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCellOfSpan(row, first, last, CellHidden);
}

}  // namespace console
