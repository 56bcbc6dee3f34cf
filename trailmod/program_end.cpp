#include "trailmod/program_end.h"

#include "platform/dos_process.h"

namespace trailmod {
namespace {
uint8_t dos_major_version;
}

void NoteDosVersion() { dos_major_version = uint8_t(platform::process::GetVersion() & 0xFF); }

void EndProgram(uint8_t exit_code) {
    if (dos_major_version >= 2) platform::process::Exit(exit_code);
    platform::process::Terminate();
}

}  // namespace trailmod
