#include "physfmt/disk/disk_command_block.h"
#include "physfmt/disk/disk_request.h"
#include "physfmt/disk/format_all_tracks.h"

namespace physfmt::disk {

DiskRequest diskRequest;

// The function number of the whole-disk format.
static constexpr int16_t FormatCommand = 0x05;

void IssueDiskRequest() {
    namespace at = block_position;
    DiskCommandBlock& block = diskCommandArea.block;
    const int16_t cylinderHigh = static_cast<int16_t>(diskRequest.cylinder / 256);
    StoreBlockByte(block, at::command, static_cast<uint8_t>(diskRequest.command));
    StoreBlockByte(block, at::drive, static_cast<uint8_t>(diskRequest.drive));
    StoreBlockByte(block, at::head, 0);
    StoreBlockByte(block, at::cylinderLow, static_cast<uint8_t>(diskRequest.cylinder & 255));
    StoreBlockByte(block, at::cylinderHigh, static_cast<uint8_t>(cylinderHigh));
    StoreBlockByte(block, at::sector, 1);
    if (diskRequest.command == FormatCommand) {
        // The block is not used for the format, so its count keeps whatever
        // it held.
        FormatAllTracks(diskRequest.drive, diskRequest.failed);
        return;
    }
    StoreBlockByte(block, at::count, 1);
    CallDiskBios(block, diskCommandArea.buffer, diskRequest.failed);
}

}  // namespace physfmt::disk
