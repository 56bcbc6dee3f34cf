// The sector table handed to the BIOS format-track service: one (flag,
// sector number) pair per physical slot of the track, at the start of a
// 512-byte area because the AT BIOS passes a whole sector's worth from that
// address to the controller.
#pragma once
#include <stdint.h>

namespace physfmt::disk {

// Each sector stands this many slots after the one before it; the value also
// goes with every format request for controllers that take it from AL.
inline constexpr uint8_t Interleave = 5;

inline constexpr int16_t TrackAreaSize = 512;
inline constexpr uint8_t GoodSectorFlag = 0x00;

// The table with the rest of its area; only the first 2 x sectors bytes carry
// meaning.
struct TrackTable {
    uint8_t bytes[TrackAreaSize];
};

extern TrackTable trackTable;

// Lays out the table for a track of `sectorsPerTrack` sectors (1 to 63):
// sector 1 in the first slot, each further sector Interleave slots after
// the previous one (round the track), or in the next free slot when that one
// is taken. For 17 sectors this gives 1 8 15 5 12 2 9 16 6 13 3 10 17 7 14 4 11.
// The rest of the area is zero.
void BuildTrackTable(const uint8_t& sectorsPerTrack);

}  // namespace physfmt::disk
