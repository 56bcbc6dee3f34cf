// Where the program finds DOS's data about itself: the program segment
// prefix lies 10h paragraphs below the code segment, since DOS loads the
// code right behind it.
#pragma once
#include <stdint.h>

namespace trailmod {

inline constexpr uint16_t PspParentOffset = 0x16;
inline constexpr uint16_t PspEnvironmentOffset = 0x2C;

uint16_t ProgramSegmentPrefix();

}  // namespace trailmod
