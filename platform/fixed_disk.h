// BIOS fixed-disk services (int 13h), drives 80h and 81h.
#pragma once
#include <stdint.h>

#include "platform/fixed_disk_registers.h"

namespace platform::fixed_disk {

// Raises int 13h with `registers`; returns the carry flag (true = failed).
// Used for 05h format track, 08h get drive parameters, 0Ch seek and
// 11h recalibrate.
bool Call(Registers& registers);

}  // namespace platform::fixed_disk
