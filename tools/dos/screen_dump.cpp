// SCRDUMP.EXE: copies the colour text page (B800:0000, 80 x 25 cells of
// character and attribute) into SCREEN.BIN in the current directory, so
// that a batch run under a real DOS can hand the screen back. Exit code 0,
// or 1 when the file cannot be written.
#include <stdint.h>

#include "platform/dos_process.h"
#include "platform/program_main.h"

namespace {

constexpr uint16_t TextPageSegment = 0xB800;
constexpr uint16_t TextPageBytes = 80 * 25 * 2;
const char FileName[] = "SCREEN.BIN";

// Function 3Ch: creates (or truncates) the file; false when DOS refuses.
bool Create(uint16_t& handle) {
    uint16_t ax = 0x3C00;
    bool failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(ax)
                 : "c"(uint16_t{0}),
                   "d"(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(FileName)))
                 : "memory");
    handle = ax;
    return !failed;
}

// Function 40h with DS at the text page; true when every byte was written.
bool WriteTextPage(uint16_t handle) {
    uint16_t ax = 0x4000;
    bool failed;
    asm volatile(
        "pushw %%ds\n\t"
        "movw %%si, %%ds\n\t"
        "int $0x21\n\t"
        "popw %%ds"
        : "=@ccc"(failed), "+a"(ax)
        : "b"(handle), "c"(TextPageBytes), "d"(uint16_t{0}), "S"(TextPageSegment)
        : "memory");
    return !failed && ax == TextPageBytes;
}

// Function 3Eh.
bool Close(uint16_t handle) {
    uint16_t ax = 0x3E00;
    bool failed;
    asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax) : "b"(handle) : "memory");
    return !failed;
}

}  // namespace

void ProgramMain() {
    uint16_t handle = 0;
    bool written = Create(handle);
    written = written && WriteTextPage(handle);
    written = Close(handle) && written;
    platform::process::Exit(written ? 0 : 1);
}
