#include "physfmt/console/span_emphasis.h"

#include "physfmt/console/cell_emphasis.h"
#include "physfmt/console/positioned_text.h"

namespace physfmt::console {

namespace {

// The counter is wider than the columns so that a span ending at column
// 32767 still ends.
void ForEachCell(int16_t row, int16_t first, int16_t last, void (*change)()) {
    for (int32_t column = first; column <= last; ++column) {
        MoveCursor(row, static_cast<int16_t>(column));
        change();
    }
}

}  // namespace

void BrightSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCell(row, first, last, CellBright);
}

void BlinkSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCell(row, first, last, CellBlink);
}

void HiddenSpan(const int16_t& row, const int16_t& first, const int16_t& last) {
    ForEachCell(row, first, last, CellHidden);
}

}  // namespace physfmt::console
