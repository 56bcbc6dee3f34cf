#include "trailmod/current_path.h"

#include "platform/dos_process.h"
#include "trailmod/environment_search.h"
#include "trailmod/near_heap.h"
#include "trailmod/program_segment.h"

namespace trailmod {

char* currentPath;

char* ReadCurrentPath() {
    uint16_t environment =
        platform::process::ReadFarWord(ProgramSegmentPrefix(), PspEnvironmentOffset);
    EnvironmentValue path = FindPathEntry(environment);
    uint16_t length = path.found ? path.length : 0;
    char* copy = static_cast<char*>(AllocateFromHeap(uint16_t(length + 1)));
    if (copy == nullptr) EndForLackOfMemory();
    for (uint16_t i = 0; i < length; ++i)
        copy[i] = char(platform::process::ReadFarByte(environment, uint16_t(path.offset + i)));
    copy[length] = '\0';
    currentPath = copy;
    return copy;
}

}  // namespace trailmod
