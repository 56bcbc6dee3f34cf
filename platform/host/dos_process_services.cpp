// DOS process services beyond the program's end, served by the running
// machine's DOS: version, vectors, memory blocks, and the segments and far
// memory of the program's process.
#include "platform/dos_process.h"

#include "sim/model/machine.h"

namespace platform::process {
namespace {
sim::Dos& RunningDos() { return sim::RunningMachine().dos; }
}  // namespace

uint16_t GetVersion() { return sim::dos_2130(RunningDos()); }

FarAddress GetVector(uint8_t interrupt) {
    sim::FarPointer v = sim::dos_2135(RunningDos(), interrupt);
    return {v.segment, v.offset};
}

void SetVector(uint8_t interrupt, FarAddress handler) {
    sim::dos_2125(RunningDos(), interrupt, {handler.segment, handler.offset});
}

bool ResizeMemoryBlock(uint16_t segment, uint16_t& paragraphs) {
    return sim::dos_214a(RunningDos(), segment, paragraphs);
}

uint16_t CodeSegment() { return RunningDos().registers.cs; }
uint16_t DataSegment() { return RunningDos().registers.ds; }

uint8_t ReadFarByte(uint16_t segment, uint16_t offset) {
    return RunningDos().memory.Byte(segment, offset);
}
uint16_t ReadFarWord(uint16_t segment, uint16_t offset) {
    return RunningDos().memory.Word(segment, offset);
}
void WriteFarByte(uint16_t segment, uint16_t offset, uint8_t value) {
    RunningDos().memory.SetByte(segment, offset, value);
}

}  // namespace platform::process
