#include "trailmod/interpreter_check.h"

#include <stdint.h>

#include "platform/dos_process.h"
#include "trailmod/environment_search.h"
#include "trailmod/program_segment.h"

namespace trailmod {
namespace {

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 'a' + 'A') : c; }

}  // namespace

bool InterpreterHoldsList(const char* list) {
    using platform::process::ReadFarByte;
    using platform::process::ReadFarWord;
    uint16_t parent = ReadFarWord(ProgramSegmentPrefix(), PspParentOffset);
    if (ReadFarWord(parent, PspParentOffset) != parent) return true;  // a secondary interpreter
    uint16_t environment = ReadFarWord(parent, PspEnvironmentOffset);
    if (environment == 0) return true;  // DOS 2's primary keeps no environment here

    EnvironmentValue path = FindPathEntry(environment);
    if (list[0] == ';' && list[1] == '\0') return !path.found || path.length == 0;
    if (!path.found) return false;
    uint16_t i = 0;
    for (; i < path.length && list[i] != '\0'; ++i)
        if (Upper(ReadFarByte(environment, uint16_t(path.offset + i))) != Upper(uint8_t(list[i])))
            return false;
    return i == path.length && list[i] == '\0';
}

}  // namespace trailmod
