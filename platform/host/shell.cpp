// int 2Eh on the simulated PC, with the register work around it done on the
// model's registers step by step as the DOS build does it, so that what the
// interpreter changes and what comes back can be compared.
#include "platform/shell.h"

#include "sim/model/machine.h"

namespace platform::shell {
namespace {

// The two code-segment words for SS and SP.
constexpr uint16_t SavedStackSegment = 0x0000;
constexpr uint16_t SavedStackPointer = 0x0002;

void Push(sim::Dos& dos, uint16_t value) {
    dos.registers.sp = uint16_t(dos.registers.sp - 2);
    dos.memory.SetWord(dos.registers.ss, dos.registers.sp, value);
}

uint16_t Pop(sim::Dos& dos) {
    uint16_t value = dos.memory.Word(dos.registers.ss, dos.registers.sp);
    dos.registers.sp = uint16_t(dos.registers.sp + 2);
    return value;
}

}  // namespace

void ExecuteCommandLine(const uint8_t* countByte) {
    sim::Machine& machine = sim::RunningMachine();
    sim::Dos& dos = machine.dos;
    sim::CpuRegisters& r = dos.registers;
    Push(dos, r.ds);
    Push(dos, r.bp);
    dos.memory.SetWord(r.cs, SavedStackSegment, r.ss);
    dos.memory.SetWord(r.cs, SavedStackPointer, r.sp);

    // The program's data is host memory here, so the block reaches the
    // interpreter by its address rather than through DS:SI.
    dos.interpreter.Interrupt2E(dos, r, countByte);

    r.ss = dos.memory.Word(r.cs, SavedStackSegment);
    r.sp = dos.memory.Word(r.cs, SavedStackPointer);
    r.bp = Pop(dos);
    r.ds = Pop(dos);
    r.es = r.ds;
    r.direction = false;
}

}  // namespace platform::shell
