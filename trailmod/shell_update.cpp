#include "trailmod/shell_update.h"

#include "platform/shell.h"
#include "trailmod/messages.h"
#include "trailmod/output.h"
#include "trailmod/program_end.h"
#include "trailmod/program_segment.h"

namespace trailmod {

uint8_t ShellCommandLine[1 + kShellTextSize];

namespace {
constexpr uint8_t kGuardedInterrupts[] = {0x22, 0x23, 0x24};
constexpr uint16_t kWholeDataSegment = 0x1000;  // paragraphs in 64 KB
}  // namespace

void RefuseTooLong() {
    PrintText(messages::kTooLong);
    EndProgram(1);
}

platform::process::FarAddress GetVector(uint8_t interrupt) {
    return platform::process::GetVector(interrupt);
}

void SetVector(uint8_t interrupt, platform::process::FarAddress handler) {
    platform::process::SetVector(interrupt, handler);
}

void ReleaseMemory() {
    uint16_t psp = ProgramSegmentPrefix();
    uint16_t size = uint16_t(platform::process::DataSegment() - psp + kWholeDataSegment);
    if (platform::process::ResizeMemoryBlock(psp, size)) {
        PrintText(messages::kReleaseFailure);
        EndProgram(1);
    }
}

void RunShellCommand(const uint8_t* count_byte) { platform::shell::ExecuteCommandLine(count_byte); }

void UpdateShellPath(const char* command) {
    // Copied as it is measured: a text too long for the block is refused
    // before its first character past the room would be stored.
    uint16_t length = 0;
    for (; command[length] != '\0'; ++length) {
        if (length == kLongestShellText) RefuseTooLong();
        ShellCommandLine[1 + length] = uint8_t(command[length]);
    }
    ShellCommandLine[0] = uint8_t(length);
    ShellCommandLine[1 + length] = '\r';
    ShellCommandLine[2 + length] = '\0';

    platform::process::FarAddress saved[3];
    for (uint16_t i = 0; i < 3; ++i) saved[i] = trailmod::GetVector(kGuardedInterrupts[i]);
    ReleaseMemory();
    RunShellCommand(&ShellCommandLine[0]);
    for (uint16_t i = 0; i < 3; ++i) trailmod::SetVector(kGuardedInterrupts[i], saved[i]);
}

}  // namespace trailmod
