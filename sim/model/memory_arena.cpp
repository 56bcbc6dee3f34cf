#include "sim/model/memory_arena.h"

namespace sim {

// A block's run counts its control block: a block of n paragraphs at
// segment s occupies [s - 1, s + n).
MemoryArena::MemoryArena(uint16_t first, uint16_t end) {
    blocks.push_back({uint16_t(first + 1), uint16_t(end - first - 1), 0});
}

std::optional<uint16_t> MemoryArena::Allocate(uint16_t paragraphs, uint16_t owner) {
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].owner == 0 && blocks[i].paragraphs >= paragraphs)
            return Take(i, paragraphs, owner);
    return std::nullopt;
}

std::optional<uint16_t> MemoryArena::AllocateLargest(uint16_t owner) {
    size_t chosen = blocks.size();
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].owner == 0 &&
            (chosen == blocks.size() || blocks[i].paragraphs > blocks[chosen].paragraphs))
            chosen = i;
    if (chosen == blocks.size()) return std::nullopt;
    return Take(chosen, blocks[chosen].paragraphs, owner);
}

uint16_t MemoryArena::LargestFree() const {
    uint16_t largest = 0;
    for (const MemoryBlock& b : blocks)
        if (b.owner == 0 && b.paragraphs > largest) largest = b.paragraphs;
    return largest;
}

std::optional<uint16_t> MemoryArena::Take(size_t index, uint16_t paragraphs, uint16_t owner) {
    MemoryBlock& b = blocks[index];
    if (b.paragraphs > paragraphs) {
        // The rest stays free behind its own control block.
        MemoryBlock rest{uint16_t(b.segment + paragraphs + 1),
                         uint16_t(b.paragraphs - paragraphs - 1), 0};
        b.paragraphs = paragraphs;
        blocks.insert(blocks.begin() + long(index) + 1, rest);
    }
    blocks[index].owner = owner;
    return blocks[index].segment;
}

ResizeOutcome MemoryArena::Resize(uint16_t segment, uint16_t paragraphs) {
    size_t i = 0;
    while (i < blocks.size() && blocks[i].segment != segment) ++i;
    if (i == blocks.size() || blocks[i].owner == 0) return {true, 0x09, 0};
    MemoryBlock& b = blocks[i];
    uint32_t reachable = b.paragraphs;
    if (i + 1 < blocks.size() && blocks[i + 1].owner == 0)
        reachable += 1u + blocks[i + 1].paragraphs;
    if (paragraphs > reachable) return {true, 0x08, uint16_t(reachable)};

    // Join the free run above, then split off what the block no longer needs.
    if (reachable > b.paragraphs) {
        b.paragraphs = uint16_t(reachable);
        blocks.erase(blocks.begin() + long(i) + 1);
    }
    MemoryBlock& kept = blocks[i];
    if (kept.paragraphs > paragraphs) {
        MemoryBlock rest{uint16_t(kept.segment + paragraphs + 1),
                         uint16_t(kept.paragraphs - paragraphs - 1), 0};
        kept.paragraphs = paragraphs;
        blocks.insert(blocks.begin() + long(i) + 1, rest);
        MergeFree();
    }
    return {};
}

const MemoryBlock* MemoryArena::Find(uint16_t segment) const {
    for (const MemoryBlock& b : blocks)
        if (b.segment == segment) return &b;
    return nullptr;
}

void MemoryArena::SetOwner(uint16_t segment, uint16_t owner) {
    for (MemoryBlock& b : blocks)
        if (b.segment == segment) b.owner = owner;
}

void MemoryArena::MergeFree() {
    for (size_t i = 0; i + 1 < blocks.size();) {
        if (blocks[i].owner == 0 && blocks[i + 1].owner == 0) {
            blocks[i].paragraphs = uint16_t(blocks[i].paragraphs + 1 + blocks[i + 1].paragraphs);
            blocks.erase(blocks.begin() + long(i) + 1);
        } else {
            ++i;
        }
    }
}

}  // namespace sim
