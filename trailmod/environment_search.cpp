#include "trailmod/environment_search.h"

#include "platform/dos_process.h"

namespace trailmod {
namespace {

// DOS keeps an environment within 32 KB; a block without its closing empty
// entry is not read beyond that.
constexpr uint16_t kEnvironmentLimit = 0x8000;

constexpr char kPathName[] = "PATH=";
constexpr uint16_t kPathNameLength = sizeof kPathName - 1;

bool StartsWithPathName(uint16_t segment, uint16_t at) {
    const char* name = kPathName;
    for (uint16_t i = 0; name[i] != '\0'; ++i)
        if (platform::process::ReadFarByte(segment, uint16_t(at + i)) != uint8_t(name[i]))
            return false;
    return true;
}

}  // namespace

EnvironmentValue FindPathEntry(uint16_t segment) {
    uint16_t at = 0;
    while (at < kEnvironmentLimit && platform::process::ReadFarByte(segment, at) != 0) {
        uint16_t entry = at;
        while (at < kEnvironmentLimit && platform::process::ReadFarByte(segment, at) != 0) ++at;
        // An entry cut by the limit before its name ends holds no value.
        if (at - entry >= kPathNameLength && StartsWithPathName(segment, entry))
            return {true, uint16_t(entry + kPathNameLength),
                    uint16_t(at - entry - kPathNameLength)};
        ++at;
    }
    return {false, 0, 0};
}

}  // namespace trailmod
