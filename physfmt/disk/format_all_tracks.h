// The low-level format of a whole fixed disk, track by track.
#pragma once
#include <stdint.h>

namespace physfmt::disk {

// Reads the drive's geometry (BIOS 08h) and formats every track (BIOS 05h),
// cylinder by cylinder from 0 and head by head within each, the last
// cylinder and head the drive reports included, with an interleave-5 table
// for the drive's own sectors per track. `failed` ends 0 when every track was
// formatted, 1 when the geometry could not be read, the drive reports no
// sectors per track, or a track failed (no later track is tried).
void FormatAllTracks(const int16_t& drive, int16_t& failed);

}  // namespace physfmt::disk
