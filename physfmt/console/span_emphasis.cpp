#include "physfmt/console/span_emphasis.h"

#include "physfmt/console/cell_emphasis.h"
#include "physfmt/console/positioned_text.h"

namespace physfmt::console {

void BrightSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCellOfSpan(row, first, last, CellBright);
}

void BlinkSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCellOfSpan(row, first, last, CellBlink);
}

void HiddenSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCellOfSpan(row, first, last, CellHidden);
}

}  // namespace physfmt::console
