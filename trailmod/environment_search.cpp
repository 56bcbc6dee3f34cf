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
        bool is_path = StartsWithPathName(segment, at);
        uint16_t value = at;
        if (is_path) value = uint16_t(at + 5);
        uint16_t end = value;
        while (end < kEnvironmentLimit && platform::process::ReadFarByte(segment, end) != 0) ++end;
        if (is_path) return {true, value, uint16_t(end - value)};
        at = uint16_t(end + 1);
    }
    return {false, 0, 0};
}

}  // namespace trailmod
