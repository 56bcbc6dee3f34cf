// Emphasis of the character cell under the cursor: each operation reads the
// cell (BIOS 08h) and writes the same character back once (BIOS 09h) with a
// new attribute; the cursor does not move.
#pragma once

namespace console {

// Sets the intensity bit: old OR 08h.
void CellBright();

// Sets the blink bit: old OR 80h.
void CellBlink();

// Clears both colours, keeping intensity and blink: old AND 88h.
void CellHidden();

}  // namespace console
