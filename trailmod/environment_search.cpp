#include "trailmod/environment_search.h"

#include "platform/dos_process.h"

namespace trailmod {
namespace {

// DOS keeps an environment within 32 KB; a block without its closing empty
// entry is not read beyond that.
constexpr uint16_t kEnvironmentLimit = 0x8000;

bool StartsWithPathName(uint16_t segment, uint16_t at) {
    const char* name = "PATH=";
    for (uint16_t i = 0; name[i] != '\0'; ++i)
        if (platform::process::ReadFarByte(segment, uint16_t(at + i)) != uint8_t(name[i])) return false;
    return true;
}

}  // namespace

EnvironmentValue FindPathEntry(uint16_t segment) {
    uint16_t at = 0;
    while (at < kEnvironmentLimit && platform::process::ReadFarByte(segment, at) != 0) {
        uint16_t entry = at;
        while (at < kEnvironmentLimit && platform::process::ReadFarByte(segment, at) != 0) ++at;
        if (StartsWithPathName(segment, entry)) return {true, uint16_t(entry + 5), uint16_t(at - entry - 5)};
        ++at;
    }
    return {false, 0, 0};
}

}  // namespace trailmod
