// BIOS video services (int 10h) on display page 0 of the 80x25 text mode.
#pragma once
#include <stdint.h>

namespace platform::video {

// Function 02h: moves the cursor of page 0; row and column are 0-based and
// reach the BIOS as given, so an off-screen position is the caller's affair.
void SetCursor(uint8_t row, uint8_t column);

// Function 08h: the character and attribute of the cell under the cursor.
void ReadCell(uint8_t& character, uint8_t& attribute);

// Function 09h: writes `count` copies of the character with the attribute
// from the cursor on through the following cells; the cursor stays.
void WriteCells(uint8_t character, uint8_t attribute, uint16_t count);

}  // namespace platform::video
