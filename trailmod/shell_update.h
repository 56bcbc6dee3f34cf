// Handing the PATH command to the resident command interpreter through
// int 2Eh, so that it runs in the interpreter's context and the new PATH
// outlasts this program. The interpreter may leave the vectors of 22h, 23h
// and 24h pointing into itself, so they are saved and put back around the
// call; the memory above the program is given back first, so that the
// interpreter has room to work in.
#pragma once
#include <stdint.h>

#include "platform/dos_process.h"

namespace trailmod {

// The block for int 2Eh: the count byte (text length without the CR), then
// 80 bytes for the text, its CR and a NUL; the text may hold 78 characters.
inline constexpr uint16_t ShellTextSize = 80;
inline constexpr uint16_t LongestShellText = ShellTextSize - 2;
extern uint8_t shellCommandLine[1 + ShellTextSize];

// Refuses a command over 78 characters with "Path too long ..." (exit 1)
// before anything is read or given back; otherwise hands it over and
// returns. Ends the program with exit code 1 when the memory release is
// refused.
void UpdateShellPath(const char* command);

// Shrinks the program's block to its PSP, code and a whole 64 KB data
// segment; on refusal "Release Memory Failure", exit code 1.
void ReleaseMemory();

void RunShellCommand(const uint8_t* countByte);

platform::process::FarAddress GetVector(uint8_t interrupt);
void SetVector(uint8_t interrupt, platform::process::FarAddress handler);

// "Path too long ..." and exit code 1.
[[noreturn]] void RefuseTooLong();

}  // namespace trailmod
