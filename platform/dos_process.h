// DOS process services (int 21h): the program's own segments and prefix,
// far memory, the DOS version, its memory block, interrupt vectors, and how
// a program ends.
#pragma once
#include <stdint.h>

namespace platform::process {

// A segment:offset address, as 35h returns it in ES:BX and 25h takes it in DS:DX.
struct FarAddress {
    uint16_t segment;
    uint16_t offset;
};

// Function 4Ch: ends the program with the given exit code.
[[noreturn]] void Exit(uint8_t code);

// Interrupt 20h: ends the program the DOS 1 way, without an exit code.
[[noreturn]] void Terminate();

// Function 30h: AL = major version, AH = minor version (returned as AX).
uint16_t GetVersion();

// Function 35h: the handler address of `interrupt` (AL), from ES:BX.
FarAddress GetVector(uint8_t interrupt);

// Function 25h: sets the handler of `interrupt` (AL) to DS:DX = `handler`.
void SetVector(uint8_t interrupt, FarAddress handler);

// Function 4Ah: resizes the block at ES = `segment` to BX = `paragraphs`.
// Returns the carry flag (true = refused); on refusal `paragraphs` holds
// BX as DOS returns it, the largest size the block can have.
bool ResizeMemoryBlock(uint16_t segment, uint16_t& paragraphs);

// The code and data segment registers (CS, DS) of the running program.
uint16_t CodeSegment();
uint16_t DataSegment();

// One byte or word at segment:offset, for the program segment prefix and
// environment blocks, which lie outside the program's data segment.
uint8_t ReadFarByte(uint16_t segment, uint16_t offset);
uint16_t ReadFarWord(uint16_t segment, uint16_t offset);
void WriteFarByte(uint16_t segment, uint16_t offset, uint8_t value);

}  // namespace platform::process
