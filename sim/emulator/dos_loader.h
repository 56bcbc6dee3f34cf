// Loading an MZ executable into the PC model as DOS's EXEC does: the model's
// DOS builds the environment copy, the memory block and the PSP with the
// command tail; the load module goes right above the PSP and is relocated.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>

#include "sim/emulator/mz_executable.h"
#include "sim/model/dos.h"

namespace sim::emulator {

// Where the program starts, as DOS hands over control.
struct EntryState {
    uint16_t cs, ip, ss, sp, ds, es;
};

// False, with `error`, when the memory block cannot hold the load module and
// its minimum allocation, when a relocation would patch a word outside the
// program's block, or when the model's DOS refuses the load; a refused
// module is not copied and no relocation applied.
bool LoadExecutable(Dos& dos, const MzExecutable& executable, const std::string& path,
                    const std::string& tail, std::optional<uint16_t> memoryParagraphs,
                    EntryState& entry, std::string& error);

}  // namespace sim::emulator
