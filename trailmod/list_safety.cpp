#include "trailmod/list_safety.h"

#include <stdint.h>

namespace trailmod {
namespace {

bool IsSafe(uint8_t c) {
    if (c < 0x20 || c == 0x7F) return false;
    switch (c) {
    case '<': case '>': case '|': case ' ': case '=': case ',':
        return false;
    default:
        return true;
    }
}

}  // namespace

bool IsSafeInPathCommand(const char* list) {
    for (; *list != '\0'; ++list)
        if (!IsSafe(uint8_t(*list))) return false;
    return true;
}

}  // namespace trailmod
