// The memory layout that the startup code found (see startup.cpp).
#include "platform/program_layout.h"
#include "platform/dos/startup.h"

namespace platform::program_layout {

bool BlockHoldsImage() { return startup::imageFits != 0; }

NearRegion HeapRegion() {
    return {reinterpret_cast<uint8_t*>(uintptr_t{startup::heapStart}),
            reinterpret_cast<uint8_t*>(uintptr_t{startup::heapEnd})};
}

}  // namespace platform::program_layout
