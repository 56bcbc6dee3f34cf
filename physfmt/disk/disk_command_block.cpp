#include "physfmt/disk/disk_command_block.h"

#include "platform/fixed_disk.h"

namespace physfmt::disk {

DiskCommandArea diskCommandArea;

void StoreBlockByte(DiskCommandBlock& block, const int16_t& position, const uint8_t& value) {
    block.bytes[position - 1] = value;
}

static uint8_t BlockByte(const DiskCommandBlock& block, int16_t position) {
    return block.bytes[position - 1];
}

// Bits 0 and 1 of the cylinder's high byte become bits 6 and 7.
static uint8_t RotateRightTwo(uint8_t value) {
    return static_cast<uint8_t>((value >> 2) | (value << 6));
}

void CallDiskBios(const DiskCommandBlock& block, uint8_t (&buffer)[DiskBufferSize],
                  int16_t& failed) {
    namespace at = block_position;
    platform::fixed_disk::Registers registers{};
    registers.ah = BlockByte(block, at::command);
    registers.al = BlockByte(block, at::count);
    registers.ch = BlockByte(block, at::cylinderLow);
    registers.cl = static_cast<uint8_t>(RotateRightTwo(BlockByte(block, at::cylinderHigh)) |
                                        BlockByte(block, at::sector));
    registers.dh = BlockByte(block, at::head);
    registers.dl = static_cast<uint8_t>(BlockByte(block, at::drive) | 0x80);
    registers.esBx = buffer;
    failed = platform::fixed_disk::Call(registers) ? 1 : 0;
}

}  // namespace physfmt::disk
