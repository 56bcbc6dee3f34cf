// How far a run of cells may go on the 80x25 page.
#pragma once
#include <stdint.h>

namespace console {

// How many of `count` cells from the 1-based (row, column) on, row after row,
// lie on the page. The BIOS writes its count through the following cells of
// video memory whatever it is, so the blanking operations cut it here: at the
// page's last cell, and to none for a start off the page or a count below 1.
uint16_t CellsOnPage(const int16_t& row, const int16_t& column, const int32_t& count);

}  // namespace console
