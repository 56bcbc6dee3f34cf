#include "trailmod/shell_update.h"

#include "platform/shell.h"
#include "trailmod/messages.h"
#include "trailmod/output.h"
#include "trailmod/program_end.h"
#include "trailmod/program_segment.h"

namespace trailmod {

uint8_t shellCommandLine[1 + ShellTextSize];

namespace {
constexpr uint8_t GuardedInterrupts[] = {0x22, 0x23, 0x24};
constexpr uint16_t WholeDataSegment = 0x1000;  // paragraphs in 64 KB
}  // namespace

void RefuseTooLong() {
    PrintText(messages::TooLong);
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
    uint16_t size = uint16_t(platform::process::DataSegment() - psp + WholeDataSegment);
    if (platform::process::ResizeMemoryBlock(psp, size)) {
        PrintText(messages::ReleaseFailure);
        EndProgram(1);
    }
}

void RunShellCommand(const uint8_t* countByte) { platform::shell::ExecuteCommandLine(countByte); }

void UpdateShellPath(const char* command) {
    // Copied as it is measured: a text too long for the block is refused
    // before its first character past the room would be stored.
    uint16_t length = 0;
    for (; command[length] != '\0'; ++length) {
        if (length == LongestShellText) RefuseTooLong();
        shellCommandLine[1 + length] = uint8_t(command[length]);
    }
    shellCommandLine[0] = uint8_t(length);
    shellCommandLine[1 + length] = '\r';
    shellCommandLine[2 + length] = '\0';

    platform::process::FarAddress saved[3];
    for (uint16_t i = 0; i < 3; ++i) saved[i] = trailmod::GetVector(GuardedInterrupts[i]);
    ReleaseMemory();
    RunShellCommand(&shellCommandLine[0]);
    for (uint16_t i = 0; i < 3; ++i) trailmod::SetVector(GuardedInterrupts[i], saved[i]);
}

}  // namespace trailmod
