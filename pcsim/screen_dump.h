// The page as text: 25 lines of 80 glyphs (UTF-8), a line "attributes", 25
// lines of 160 upper-case hex digits, and "cursor ROW,COLUMN" (1-based).
#pragma once
#include <string>

#include "sim/model/text_page.h"

namespace pcsim {

std::string ScreenDump(const sim::TextPage& page);

}  // namespace pcsim
