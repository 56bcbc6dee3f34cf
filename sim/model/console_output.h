// How DOS console output (int 21h 02h and 09h) lands on the text page: the
// character goes at the cursor keeping the cell's attribute, the cursor moves
// on, wraps at column 80 and scrolls at the bottom row; CR, LF, BS, BEL and
// TAB act as on the DOS console. The break check is the DOS services' part.
#pragma once
#include <stdint.h>

#include "sim/model/text_page.h"

namespace sim {

struct ConsoleOutput {
    // Bells rung (07h written), for tests and front ends.
    uint32_t bells = 0;

    void Put(TextPage& page, uint8_t character);

  private:
    void Glyph(TextPage& page, uint8_t character);
    void LineFeed(TextPage& page);
};

}  // namespace sim
