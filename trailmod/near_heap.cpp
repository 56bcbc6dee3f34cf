#include "trailmod/near_heap.h"

#include "platform/program_layout.h"
#include "trailmod/messages.h"
#include "trailmod/output.h"
#include "trailmod/program_end.h"

namespace trailmod {
namespace {
uint8_t* nextFree;
uint8_t* heapEnd;
}  // namespace

void StartHeap() {
    platform::program_layout::NearRegion region = platform::program_layout::HeapRegion();
    nextFree = region.start;
    heapEnd = region.end;
}

void* AllocateFromHeap(uint16_t bytes) {
    // Blocks start on even addresses, where the 8086 reads words in one go.
    // Rounded up beyond 16 bits, so that FFFFh bytes do not wrap to none.
    const int32_t taken = int32_t{bytes} + (bytes & 1);
    // The room as an unsigned count: with 16-bit pointers a heap of 32 KB or
    // more is beyond what a pointer difference can hold.
    const uint16_t room = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(heapEnd) -
                                                reinterpret_cast<uintptr_t>(nextFree));
    if (taken > int32_t{room}) return nullptr;
    void* block = nextFree;
    nextFree += taken;
    return block;
}

void EndForLackOfMemory() {
    PrintText(messages::NotEnoughMemory);
    EndProgram(2);
}

}  // namespace trailmod
