#include "physfmt/disk/track_table.h"

namespace physfmt::disk {

TrackTable trackTable;

void BuildTrackTable(const uint8_t& sectorsPerTrack) {
    for (int16_t i = 0; i < TrackAreaSize; ++i) {
        trackTable.bytes[i] = 0;
    }
    // A slot's sector number stays 0 until a sector is placed there.
    uint8_t* const entries = trackTable.bytes;
    const int16_t slots = sectorsPerTrack;
    int16_t slot = 0;
    for (int16_t sector = 1; sector <= slots; ++sector) {
        if (sector > 1) {
            slot = static_cast<int16_t>((slot + Interleave) % slots);
            while (entries[2 * slot + 1] != 0) {
                slot = static_cast<int16_t>((slot + 1) % slots);
            }
        }
        entries[2 * slot] = GoodSectorFlag;
        entries[2 * slot + 1] = static_cast<uint8_t>(sector);
    }
}

}  // namespace physfmt::disk
