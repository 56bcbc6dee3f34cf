// The one request record through which the formatter drives the disk: it sets
// `command` and `cylinder` (the drive choice sets `drive`), calls
// IssueDiskRequest, and reads `failed`.
#pragma once
#include <stdint.h>

namespace physfmt::disk {

struct DiskRequest {
    int16_t drive;     // 0 first fixed disk (BIOS 80h), 1 second (81h)
    int16_t cylinder;  // cylinder of a seek
    int16_t command;   // BIOS function: 11h recalibrate, 0Ch seek, 05h format the whole disk
    int16_t failed;    // 1 when the last request came back with the carry set, else 0
};

// The instance shared by the formatter procedure and the disk layer for the
// whole run.
extern DiskRequest diskRequest;

// Packs `diskRequest` into the command block and performs it: one BIOS call,
// or for command 05h the format of every track. Its outcome is `failed`.
void IssueDiskRequest();

}  // namespace physfmt::disk
