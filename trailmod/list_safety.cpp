#include "trailmod/list_safety.h"

#include <stdint.h>

namespace trailmod {
namespace {

// The printable ones of the header's list; the tab is a control character.
constexpr char Refused[] = "<>| =,";

bool IsSafe(uint8_t c) {
    if (c < 0x20 || c == 0x7F) return false;
    for (const char* refused = Refused; *refused != '\0'; ++refused)
        if (c == uint8_t(*refused)) return false;
    return true;
}

}  // namespace

bool IsSafeInPathCommand(const char* list) {
    for (; *list != '\0'; ++list)
        if (!IsSafe(uint8_t(*list))) return false;
    return true;
}

}  // namespace trailmod
