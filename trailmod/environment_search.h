// Finding PATH in a DOS environment block: NUL-ended NAME=VALUE entries from
// offset 0 of its segment, ended by an empty entry. Only the first entry
// that begins with exactly "PATH=" counts; a name in lower case is another
// variable.
#pragma once
#include <stdint.h>

namespace trailmod {

struct EnvironmentValue {
    bool found;
    uint16_t offset;  // of the value's first byte in the block's segment
    uint16_t length;
};

EnvironmentValue FindPathEntry(uint16_t environmentSegment);

}  // namespace trailmod
