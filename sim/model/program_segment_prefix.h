// Offsets in the program segment prefix that DOS builds in front of every
// program it starts.
#pragma once
#include <stdint.h>

namespace sim::psp {

inline constexpr uint16_t TopOfMemory = 0x02;      // first segment beyond the program's block
inline constexpr uint16_t TerminateVector = 0x0A;  // int 22h as it was at the start
inline constexpr uint16_t BreakVector = 0x0E;      // int 23h
inline constexpr uint16_t CriticalVector = 0x12;   // int 24h
inline constexpr uint16_t Parent = 0x16;           // the parent's PSP segment
inline constexpr uint16_t Environment = 0x2C;      // segment of the environment block
inline constexpr uint16_t TailLength = 0x80;
inline constexpr uint16_t Tail = 0x81;  // up to 127 bytes, ending in 0Dh
inline constexpr uint16_t Paragraphs = 0x10;

}  // namespace sim::psp
