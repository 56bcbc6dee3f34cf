#include "physfmt/disk/format_all_tracks.h"

#include "physfmt/disk/track_table.h"
#include "platform/fixed_disk.h"

namespace physfmt::disk {

static constexpr uint8_t GetDriveParameters = 0x08;
static constexpr uint8_t FormatTrack = 0x05;

// A cylinder number of 0 to 1023 in the BIOS's packed form: bits 0-7 in CH,
// bits 8-9 in bits 6-7 of CL beside the sectors-per-track count.
static uint8_t PackedCylinderLow(uint16_t cylinder) {
    return static_cast<uint8_t>(cylinder & 0xFF);
}
static uint8_t PackedCylinderSector(uint16_t cylinder, uint8_t sectors) {
    return static_cast<uint8_t>(((cylinder >> 2) & 0xC0) | sectors);
}

void FormatAllTracks(const int16_t& drive, int16_t& failed) {
    const uint8_t biosDrive = static_cast<uint8_t>(static_cast<uint8_t>(drive) | 0x80);

    platform::fixed_disk::Registers parameters{};
    parameters.ah = GetDriveParameters;
    parameters.dl = biosDrive;
    if (platform::fixed_disk::Call(parameters)) {
        failed = 1;
        return;
    }
    const uint8_t maxHead = parameters.dh;
    const uint16_t maxCylinder =
        static_cast<uint16_t>(parameters.ch | ((parameters.cl & 0xC0) << 2));
    const uint8_t sectors = static_cast<uint8_t>(parameters.cl & 0x3F);
    // A track without sectors cannot be given a table.
    if (sectors == 0) {
        failed = 1;
        return;
    }
    BuildTrackTable(sectors);

    // Cylinder by cylinder, head by head; the last track is told by the
    // cylinder number itself, not by the packed word with its sector field.
    uint16_t cylinder = 0;
    uint8_t head = 0;
    for (;;) {
        platform::fixed_disk::Registers track{};
        track.ah = FormatTrack;
        track.al = Interleave;
        track.ch = PackedCylinderLow(cylinder);
        track.cl = PackedCylinderSector(cylinder, sectors);
        track.dh = head;
        track.dl = biosDrive;
        track.esBx = trackTable.bytes;
        if (platform::fixed_disk::Call(track)) {
            failed = 1;
            return;
        }
        if (head < maxHead) {
            ++head;
            continue;
        }
        if (cylinder == maxCylinder) {
            failed = 0;
            return;
        }
        head = 0;
        ++cylinder;
    }
}

}  // namespace physfmt::disk
