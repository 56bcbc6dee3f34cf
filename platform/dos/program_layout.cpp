// The memory layout that the start-up found (gcc/startup.cpp, executable.asm).
#include "platform/program_layout.h"
#include "platform/dos/startup.h"

namespace platform::program_layout {

bool BlockHoldsImage() { return startup::imageFits != 0; }

NearRegion HeapRegion() {
    return {reinterpret_cast<uint8_t*>(uintptr_t{startup::heapStart}),
            reinterpret_cast<uint8_t*>(uintptr_t{startup::heapEnd})};
}

}  // namespace platform::program_layout
