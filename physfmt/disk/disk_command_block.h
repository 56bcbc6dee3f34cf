// The 7-byte block a request is packed into before it becomes BIOS
// registers, and the data buffer stored right behind it.
#pragma once
#include <stdint.h>

namespace physfmt::disk {

// 1-based positions of the block's bytes, named as the block's fields are.
// NOLINTBEGIN(readability-identifier-naming)
namespace block_position {
inline constexpr int16_t command = 1;       // function (AH)
inline constexpr int16_t drive = 2;         // drive index; DL = this OR 80h
inline constexpr int16_t head = 3;          // DH
inline constexpr int16_t cylinderLow = 4;   // CH
inline constexpr int16_t cylinderHigh = 5;  // cylinder bits 8-9; rotated into CL bits 6-7
inline constexpr int16_t sector = 6;        // CL bits 0-5
inline constexpr int16_t count = 7;         // AL
}  // namespace block_position
// NOLINTEND(readability-identifier-naming)

inline constexpr int16_t DiskCommandBlockSize = 7;
inline constexpr int16_t DiskBufferSize = 35;

struct DiskCommandBlock {
    uint8_t bytes[DiskCommandBlockSize];
};

// The block and its buffer in one storage area, as the BIOS request takes
// the buffer's address as ES:BX.
struct DiskCommandArea {
    DiskCommandBlock block;
    uint8_t buffer[DiskBufferSize];
};
static_assert(sizeof(DiskCommandArea) == 42, "block and buffer take 42 bytes together");

extern DiskCommandArea diskCommandArea;

// Stores `value` at the 1-based `position` of the block.
void StoreBlockByte(DiskCommandBlock& block, const int16_t& position, const uint8_t& value);

// Loads the BIOS registers from the block, raises int 13h, and sets `failed`
// to 1 when the carry came back set, else to 0. The status code is dropped.
void CallDiskBios(const DiskCommandBlock& block, uint8_t (&buffer)[DiskBufferSize],
                  int16_t& failed);

}  // namespace physfmt::disk
