// Watches the far reads and writes of the system's code while a fuzz target
// runs it: the platform's far services are reached through the linker's
// --wrap (see fuzz.cmake), and an access outside the ranges given ends the
// process with a message, which libFuzzer reports as a finding.
#pragma once
#include <stdint.h>

#include <vector>

namespace fuzz {

struct LinearRange {
    uint32_t start, end;  // end exclusive
    bool Holds(uint32_t address) const { return address >= start && address < end; }
};

LinearRange FarBytes(uint16_t segment, uint16_t offset, uint32_t length);

// Until StopWatching, far reads must fall in `readable` and far writes in
// `writable`.
void WatchFarAccess(std::vector<LinearRange> readable, std::vector<LinearRange> writable);
void StopWatching();

}  // namespace fuzz
