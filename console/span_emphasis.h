// Bright, blinking and hidden runs of cells on one row, from the first to
// the last column, both included; the characters stay. The cursor ends on
// the last cell and does not move when last < first.
#pragma once
#include <stdint.h>

namespace console {

void BrightSpan(const int16_t& row, const int16_t& first, const int16_t& last);
void BlinkSpan(const int16_t& row, const int16_t& first, const int16_t& last);
void HiddenSpan(const int16_t& row, const int16_t& first, const int16_t& last);

}  // namespace console
