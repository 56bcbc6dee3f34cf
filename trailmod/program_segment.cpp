#include "trailmod/program_segment.h"

#include "platform/dos_process.h"

namespace trailmod {

uint16_t ProgramSegmentPrefix() { return uint16_t(platform::process::CodeSegment() - 0x10); }

}  // namespace trailmod
