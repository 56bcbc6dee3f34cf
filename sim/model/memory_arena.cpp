#include "sim/model/memory_arena.h"

namespace sim {

// A block's run counts its control block: a block of n paragraphs at
// segment s occupies [s - 1, s + n).
MemoryArena::MemoryArena(uint16_t first, uint16_t end) {
    blocks_.push_back({uint16_t(first + 1), uint16_t(end - first - 1), 0});
}

std::optional<uint16_t> MemoryArena::Allocate(uint16_t paragraphs, uint16_t owner) {
    for (size_t i = 0; i < blocks_.size(); ++i)
        if (blocks_[i].owner == 0 && blocks_[i].paragraphs >= paragraphs)
            return Take(i, paragraphs, owner);
    return std::nullopt;
}

std::optional<uint16_t> MemoryArena::AllocateLargest(uint16_t owner) {
    size_t chosen = blocks_.size();
    for (size_t i = 0; i < blocks_.size(); ++i)
        if (blocks_[i].owner == 0 &&
            (chosen == blocks_.size() || blocks_[i].paragraphs > blocks_[chosen].paragraphs))
            chosen = i;
    if (chosen == blocks_.size()) return std::nullopt;
    return Take(chosen, blocks_[chosen].paragraphs, owner);
}

uint16_t MemoryArena::LargestFree() const {
    uint16_t largest = 0;
    for (const MemoryBlock& b : blocks_)
        if (b.owner == 0 && b.paragraphs > largest) largest = b.paragraphs;
    return largest;
}

std::optional<uint16_t> MemoryArena::Take(size_t index, uint16_t paragraphs, uint16_t owner) {
    MemoryBlock& b = blocks_[index];
    if (b.paragraphs > paragraphs) {
        // The rest stays free behind its own control block.
        MemoryBlock rest{uint16_t(b.segment + paragraphs + 1),
                         uint16_t(b.paragraphs - paragraphs - 1), 0};
        b.paragraphs = paragraphs;
        blocks_.insert(blocks_.begin() + long(index) + 1, rest);
    }
    blocks_[index].owner = owner;
    return blocks_[index].segment;
}

ResizeOutcome MemoryArena::Resize(uint16_t segment, uint16_t paragraphs) {
    size_t i = 0;
    while (i < blocks_.size() && blocks_[i].segment != segment) ++i;
    if (i == blocks_.size() || blocks_[i].owner == 0) return {true, 0x09, 0};
    MemoryBlock& b = blocks_[i];
    uint32_t reachable = b.paragraphs;
    if (i + 1 < blocks_.size() && blocks_[i + 1].owner == 0)
        reachable += 1u + blocks_[i + 1].paragraphs;
    if (paragraphs > reachable) return {true, 0x08, uint16_t(reachable)};

    // Join the free run above, then split off what the block no longer needs.
    if (reachable > b.paragraphs) {
        b.paragraphs = uint16_t(reachable);
        blocks_.erase(blocks_.begin() + long(i) + 1);
    }
    MemoryBlock& kept = blocks_[i];
    if (kept.paragraphs > paragraphs) {
        MemoryBlock rest{uint16_t(kept.segment + paragraphs + 1),
                         uint16_t(kept.paragraphs - paragraphs - 1), 0};
        kept.paragraphs = paragraphs;
        blocks_.insert(blocks_.begin() + long(i) + 1, rest);
        MergeFree();
    }
    return {};
}

const MemoryBlock* MemoryArena::Find(uint16_t segment) const {
    for (const MemoryBlock& b : blocks_)
        if (b.segment == segment) return &b;
    return nullptr;
}

void MemoryArena::SetOwner(uint16_t segment, uint16_t owner) {
    for (MemoryBlock& b : blocks_)
        if (b.segment == segment) b.owner = owner;
}

void MemoryArena::MergeFree() {
    for (size_t i = 0; i + 1 < blocks_.size();) {
        if (blocks_[i].owner == 0 && blocks_[i + 1].owner == 0) {
            blocks_[i].paragraphs = uint16_t(blocks_[i].paragraphs + 1 + blocks_[i + 1].paragraphs);
            blocks_.erase(blocks_.begin() + long(i) + 1);
        } else {
            ++i;
        }
    }
}

}  // namespace sim
