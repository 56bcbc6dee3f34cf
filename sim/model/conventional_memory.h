// The first megabyte of the PC's address space, addressed the 8086 way
// (segment * 16 + offset, wrapping at 1 MB). DOS keeps the interrupt vector
// table, the program segment prefixes, the environment blocks and the
// programs' memory blocks here.
#pragma once
#include <stdint.h>

#include <vector>

namespace sim {

struct ConventionalMemory {
    // Paragraph where conventional memory ends (640 KB).
    static constexpr uint16_t EndSegment = 0xA000;

    std::vector<uint8_t> bytes = std::vector<uint8_t>(0x100000, 0);

    static uint32_t Linear(uint16_t segment, uint16_t offset) {
        return ((uint32_t(segment) << 4) + offset) & 0xFFFFF;
    }
    uint8_t Byte(uint16_t segment, uint16_t offset) const { return bytes[Linear(segment, offset)]; }
    void SetByte(uint16_t segment, uint16_t offset, uint8_t value) {
        bytes[Linear(segment, offset)] = value;
    }
    uint16_t Word(uint16_t segment, uint16_t offset) const {
        return uint16_t(Byte(segment, offset) | Byte(segment, uint16_t(offset + 1)) << 8);
    }
    void SetWord(uint16_t segment, uint16_t offset, uint16_t value) {
        SetByte(segment, offset, uint8_t(value));
        SetByte(segment, uint16_t(offset + 1), uint8_t(value >> 8));
    }
    // Host address of a byte, for the near data a host program works on.
    uint8_t* At(uint16_t segment, uint16_t offset) { return &bytes[Linear(segment, offset)]; }
};

}  // namespace sim
