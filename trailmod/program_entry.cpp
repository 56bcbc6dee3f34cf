#include "trailmod/program_entry.h"

#include "platform/dos_process.h"
#include "platform/program_layout.h"
#include "trailmod/command_tail.h"
#include "trailmod/current_path.h"
#include "trailmod/main_flow.h"
#include "trailmod/messages.h"
#include "trailmod/near_heap.h"
#include "trailmod/output.h"
#include "trailmod/path_command.h"
#include "trailmod/program_end.h"
#include "trailmod/shell_update.h"

namespace trailmod {
namespace {

// DOS loads the program afresh each time; on the simulated PC it runs again
// and again in one process, so its data is set up here rather than by the
// loader alone.
void ClearUninitialisedData() {
    for (uint8_t& byte : shellCommandLine) byte = 0;
    currentPath = nullptr;
    StartPathCommand();
}

}  // namespace

void ProgramEntry() {
    // The DOS version is not asked yet, so this end goes through 4Ch directly
    // rather than through EndProgram.
    if (!platform::program_layout::BlockHoldsImage()) {
        PrintText(messages::NotEnoughMemory);
        platform::process::Exit(2);
    }
    StartHeap();
    NoteDosVersion();
    ArgumentWords words;
    SplitCommandTail(words);
    ClearUninitialisedData();
    RunMainFlow(words);
    EndProgram(0);
}

}  // namespace trailmod
