#include "fuzz/far_access_watch.h"

#include <cstdio>
#include <cstdlib>

#include "sim/model/conventional_memory.h"

namespace fuzz {
namespace {

std::vector<LinearRange> readableRanges;
std::vector<LinearRange> writableRanges;
bool watching = false;

bool InRanges(const std::vector<LinearRange>& ranges, uint16_t segment, uint16_t offset) {
    const uint32_t address = sim::ConventionalMemory::Linear(segment, offset);
    for (const LinearRange& r : ranges)
        if (r.Holds(address)) return true;
    return false;
}

void Check(const std::vector<LinearRange>& ranges, const char* what, uint16_t segment,
           uint16_t offset) {
    if (!watching || InRanges(ranges, segment, offset)) return;
    std::fprintf(stderr, "far %s at %04X:%04X, outside what the program may touch\n", what, segment,
                 offset);
    std::abort();
}

}  // namespace

LinearRange FarBytes(uint16_t segment, uint16_t offset, uint32_t length) {
    const uint32_t start = sim::ConventionalMemory::Linear(segment, offset);
    return {start, start + length};
}

void WatchFarAccess(std::vector<LinearRange> readable, std::vector<LinearRange> writable) {
    readableRanges = std::move(readable);
    writableRanges = std::move(writable);
    watching = true;
}

void StopWatching() { watching = false; }

}  // namespace fuzz

// The wrapped far services (mangled names of platform::process::ReadFarByte,
// ReadFarWord and WriteFarByte).
extern "C" {
uint8_t __real__ZN8platform7process11ReadFarByteEtt(uint16_t, uint16_t);
uint16_t __real__ZN8platform7process11ReadFarWordEtt(uint16_t, uint16_t);
void __real__ZN8platform7process12WriteFarByteEtth(uint16_t, uint16_t, uint8_t);

uint8_t __wrap__ZN8platform7process11ReadFarByteEtt(uint16_t segment, uint16_t offset) {
    fuzz::Check(fuzz::readableRanges, "read", segment, offset);
    return __real__ZN8platform7process11ReadFarByteEtt(segment, offset);
}

uint16_t __wrap__ZN8platform7process11ReadFarWordEtt(uint16_t segment, uint16_t offset) {
    fuzz::Check(fuzz::readableRanges, "read", segment, offset);
    fuzz::Check(fuzz::readableRanges, "read", segment, uint16_t(offset + 1));
    return __real__ZN8platform7process11ReadFarWordEtt(segment, offset);
}

void __wrap__ZN8platform7process12WriteFarByteEtth(uint16_t segment, uint16_t offset,
                                                   uint8_t value) {
    fuzz::Check(fuzz::writableRanges, "write", segment, offset);
    __real__ZN8platform7process12WriteFarByteEtth(segment, offset, value);
}
}
