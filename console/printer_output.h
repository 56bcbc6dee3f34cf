// Output to the standard printer through DOS. Printer faults are left to
// DOS: nothing here asks for the printer's status.
#pragma once
#include <stdint.h>

namespace console {

// DOS 05h: one character to the printer.
void PrinterChar(const uint8_t& character);

// The 80 characters of one screen row (counted from 1) as they stand,
// trailing blanks included, then a carriage return and a line feed: 82 bytes.
// The cursor is left on the row's last cell.
void CopyRowToPrinter(const uint8_t& row);

}  // namespace console
