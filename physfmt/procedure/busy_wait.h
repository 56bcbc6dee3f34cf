// A pause made by counting, for drives that need time between steps.
#pragma once
#include <stdint.h>

namespace physfmt {

// Counts an outer count from 1 to `count` and, for each, an inner count from
// 1 to 1000, with no other work and no clock read.
void BusyWait(const int16_t& count);

}  // namespace physfmt
