// Bytes and words outside the data segment, for the g++ build (the 8086
// build's are far_memory.asm). They go through FS, which the compiled code
// never uses.
#include "platform/dos_process.h"

namespace platform::process {
namespace {

// The operand's size picks the byte or the word form of the move.
template <typename Value>
inline Value ReadFar(uint16_t segment, uint16_t offset) {
    Value value;
    asm volatile(
        "movw %1, %%fs\n\t"
        "mov %%fs:(%%bx), %0"
        : "=q"(value)
        : "r"(segment), "b"(offset)
        : "memory");
    return value;
}

}  // namespace

uint8_t ReadFarByte(uint16_t segment, uint16_t offset) { return ReadFar<uint8_t>(segment, offset); }

uint16_t ReadFarWord(uint16_t segment, uint16_t offset) {
    return ReadFar<uint16_t>(segment, offset);
}

void WriteFarByte(uint16_t segment, uint16_t offset, uint8_t value) {
    asm volatile(
        "movw %0, %%fs\n\t"
        "movb %2, %%fs:(%%bx)"
        :
        : "r"(segment), "b"(offset), "q"(value)
        : "memory");
}

}  // namespace platform::process
