#include "console/cell_emphasis.h"

#include "console/screen_primitives.h"

namespace console {

void CellBright() { RewriteCellAttribute(0xFF, 0x08); }

void CellBlink() { RewriteCellAttribute(0xFF, 0x80); }

void CellHidden() { RewriteCellAttribute(0x88, 0x00); }

}  // namespace console
