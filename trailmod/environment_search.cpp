#include "trailmod/environment_search.h"

#include "platform/dos_process.h"

namespace trailmod {
namespace {

// DOS keeps an environment within 32 KB; a block without its closing empty
// entry is not read beyond that.
constexpr uint16_t EnvironmentLimit = 0x8000;

constexpr char PathName[] = "PATH=";
constexpr uint16_t PathNameLength = sizeof PathName - 1;

bool StartsWithPathName(uint16_t segment, uint16_t at) {
    const char* name = PathName;
    for (uint16_t i = 0; name[i] != '\0'; ++i)
        if (platform::process::ReadFarByte(segment, uint16_t(at + i)) != uint8_t(name[i]))
            return false;
    return true;
}

}  // namespace

EnvironmentValue FindPathEntry(uint16_t segment) {
    uint16_t at = 0;
    while (at < EnvironmentLimit && platform::process::ReadFarByte(segment, at) != 0) {
        uint16_t entry = at;
        while (at < EnvironmentLimit && platform::process::ReadFarByte(segment, at) != 0) ++at;
        // An entry cut by the limit before its name ends holds no value.
        if (at - entry >= PathNameLength && StartsWithPathName(segment, entry))
            return {true, uint16_t(entry + PathNameLength), uint16_t(at - entry - PathNameLength)};
        ++at;
    }
    return {false, 0, 0};
}

}  // namespace trailmod
