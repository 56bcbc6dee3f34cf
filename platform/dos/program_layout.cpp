// The memory layout that the startup code found (see startup.cpp).
#include "platform/program_layout.h"
#include "platform/dos/startup.h"

namespace platform::program_layout {

bool BlockHoldsImage() { return startup::image_fits != 0; }

NearRegion HeapRegion() {
    return {reinterpret_cast<uint8_t*>(uintptr_t{startup::heap_start}),
            reinterpret_cast<uint8_t*>(uintptr_t{startup::heap_end})};
}

}  // namespace platform::program_layout
