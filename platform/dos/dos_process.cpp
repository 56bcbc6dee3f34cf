// DOS process services (int 21h) as real interrupts, and the program's own
// segments. Far bytes go through FS, which the compiled code never uses.
#include "platform/dos_process.h"
#include "platform/dos/startup.h"

namespace platform::process {

void Exit(uint8_t code) {
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | code)) : "memory");
    __builtin_unreachable();
}

void Terminate() {
    // Interrupt 20h needs CS = PSP; offset 0 of the PSP holds that very
    // instruction, so a far return to PSP:0000 raises it from there.
    asm volatile(
        "pushw %0\n\t"
        "pushw $0\n\t"
        "lretw"
        :
        : "r"(startup::programSegmentPrefix)
        : "memory");
    __builtin_unreachable();
}

uint16_t GetVersion() {
    uint16_t ax = 0x3000;
    asm volatile("int $0x21" : "+a"(ax) : : "bx", "cx", "cc", "memory");
    return ax;
}

FarAddress GetVector(uint8_t interrupt) {
    uint16_t ax = static_cast<uint16_t>(0x3500 | interrupt);
    uint16_t segment;
    uint16_t offset;
    asm volatile(
        "pushw %%es\n\t"
        "int $0x21\n\t"
        "movw %%es, %%dx\n\t"
        "popw %%es"
        : "+a"(ax), "=b"(offset), "=d"(segment)
        :
        : "cc", "memory");
    return {segment, offset};
}

void SetVector(uint8_t interrupt, FarAddress handler) {
    asm volatile(
        "pushw %%ds\n\t"
        "movw %%cx, %%ds\n\t"
        "int $0x21\n\t"
        "popw %%ds"
        :
        : "a"(static_cast<uint16_t>(0x2500 | interrupt)), "c"(handler.segment), "d"(handler.offset)
        : "cc", "memory");
}

bool ResizeMemoryBlock(uint16_t segment, uint16_t& paragraphs) {
    uint16_t ax = 0x4A00;
    uint16_t bx = paragraphs;
    bool refused;
    asm volatile(
        "pushw %%es\n\t"
        "movw %%cx, %%es\n\t"
        "int $0x21\n\t"
        "popw %%es"
        : "=@ccc"(refused), "+a"(ax), "+b"(bx)
        : "c"(segment)
        : "memory");
    if (refused) paragraphs = bx;
    return refused;
}

uint16_t CodeSegment() {
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

uint16_t DataSegment() {
    uint16_t segment;
    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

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
