#include "trailmod/program_end.h"

#include "platform/dos_process.h"

namespace trailmod {
namespace {
uint8_t dosMajorVersion;
}

void NoteDosVersion() { dosMajorVersion = uint8_t(platform::process::GetVersion() & 0xFF); }

void EndProgram(uint8_t exitCode) {
    if (dosMajorVersion >= 2) platform::process::Exit(exitCode);
    platform::process::Terminate();
}

}  // namespace trailmod
