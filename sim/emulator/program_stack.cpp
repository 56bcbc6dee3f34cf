#include "sim/emulator/program_stack.h"

namespace sim::emulator {
namespace {
constexpr uint8_t Paint = 0xA5;
constexpr uint16_t StartupStack = 256;
}  // namespace

ProgramStack StackOf(const Dos& dos, const EntryState& entry) {
    ProgramStack stack;
    const ProgramProcess& p = dos.program;
    const uint32_t blockEnd = uint32_t(p.psp) + p.blockParagraphs;
    if (blockEnd <= entry.ss || entry.sp < StartupStack) return stack;
    // What the start-up asks for: the uninitialised data and the 1 KB stack.
    const uint32_t paragraphs = blockEnd - entry.ss;
    const uint32_t needed = (uint32_t(entry.sp) - StartupStack + GuaranteedStack + 15) / 16;
    if (paragraphs < needed) return stack;
    stack.known = true;
    stack.segment = entry.ss;
    stack.top = paragraphs >= 0x0FFF ? 0xFFF0 : uint16_t(paragraphs * 16);
    stack.bottom = uint16_t(stack.top - GuaranteedStack);
    return stack;
}

void PaintStack(ConventionalMemory& memory, const ProgramStack& stack) {
    if (!stack.known) return;
    for (uint32_t offset = stack.bottom; offset < stack.top; ++offset)
        memory.SetByte(stack.segment, uint16_t(offset), Paint);
}

uint16_t DeepestStackUse(const ConventionalMemory& memory, const ProgramStack& stack) {
    if (!stack.known) return 0;
    uint32_t offset = stack.bottom;
    while (offset < stack.top && memory.Byte(stack.segment, uint16_t(offset)) == Paint) ++offset;
    return uint16_t(stack.top - offset);
}

}  // namespace sim::emulator
