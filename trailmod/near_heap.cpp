#include "trailmod/near_heap.h"

#include "platform/program_layout.h"
#include "trailmod/messages.h"
#include "trailmod/output.h"
#include "trailmod/program_end.h"

namespace trailmod {
namespace {
uint8_t* next_free;
uint8_t* heap_end;
}  // namespace

void StartHeap() {
    platform::program_layout::NearRegion region = platform::program_layout::HeapRegion();
    next_free = region.start;
    heap_end = region.end;
}

void* AllocateFromHeap(uint16_t bytes) {
    // Blocks start on even addresses, where the 8086 reads words in one go.
    // Rounded up beyond 16 bits, so that FFFFh bytes do not wrap to none.
    const int32_t taken = int32_t{bytes} + (bytes & 1);
    if (taken > heap_end - next_free) return nullptr;
    void* block = next_free;
    next_free += taken;
    return block;
}

void EndForLackOfMemory() {
    PrintText(messages::kNotEnoughMemory);
    EndProgram(2);
}

}  // namespace trailmod
