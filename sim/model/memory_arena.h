// DOS's memory blocks: each block is a run of paragraphs with an owner (the
// PSP segment of a program, 0 when free), preceded by its one-paragraph
// control block as in DOS. Function 4Ah resizes a block in place: it can
// always shrink one, and grow it only into free paragraphs right above it.
#pragma once
#include <stdint.h>

#include <optional>
#include <vector>

namespace sim {

struct MemoryBlock {
    uint16_t segment;  // first paragraph of the block (its control block is one below)
    uint16_t paragraphs;
    uint16_t owner;  // 0: free
};

struct ResizeOutcome {
    bool failed = false;
    uint16_t error = 0;    // 07h arena damaged, 08h not enough memory, 09h not a block
    uint16_t largest = 0;  // on 08h: the size the block can reach
};

class MemoryArena {
  public:
    // The arena spans [first, end) in paragraphs, all of it free at first.
    MemoryArena(uint16_t first = 0x0600, uint16_t end = 0xA000);

    // Takes `paragraphs` from the lowest free run that holds them. Returns
    // the block's segment.
    std::optional<uint16_t> Allocate(uint16_t paragraphs, uint16_t owner);
    // Takes the whole largest free run, as DOS gives a program its block.
    std::optional<uint16_t> AllocateLargest(uint16_t owner);
    // The paragraphs of the largest free run (0 when none is free).
    uint16_t LargestFree() const;
    ResizeOutcome Resize(uint16_t segment, uint16_t paragraphs);
    const MemoryBlock* Find(uint16_t segment) const;
    void SetOwner(uint16_t segment, uint16_t owner);

  private:
    std::optional<uint16_t> Take(size_t index, uint16_t paragraphs, uint16_t owner);
    void MergeFree();
    std::vector<MemoryBlock> blocks;
};

}  // namespace sim
