// An older processor on the emulated CPU, which is a 386 underneath (the
// facts are in cpu_model.h): the instructions the older one lacks stop the
// run, and those it runs otherwise get its results. A hook on every
// instruction corrects what the 386 did before (the pushes of SP and FLAGS,
// CL after a shift by more than 31, bytes moved for a word that wraps at
// offset FFFFh) and sees what the next one will do; an interrupt the older
// processor raises where the 386 emulation raises none (IDIV's lowest
// quotient, a word or IP at offset FFFFh on the 286) and IP wrapping to 0
// leave the emulation, which the run resumes where the older one goes on.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <unicorn/unicorn.h>

#include "sim/emulator/cpu_model.h"
#include "sim/model/conventional_memory.h"

namespace sim::emulator {

// Where the run goes on after the guard has left the emulation.
struct GuardRequest {
    enum Kind : uint8_t { None, Resume, Interrupt } kind = None;
    uint8_t vector = 0;       // Interrupt: its number
    uint16_t cs = 0, ip = 0;  // Resume: there; Interrupt: the instruction's place
    uint16_t returnIp = 0;    // Interrupt: the return address the processor pushes
    const char* name = "";    // Interrupt: what the processor calls it
};

struct CpuGuard {
    ConventionalMemory* memory = nullptr;
    Processor processor = Processor::I80386;
    // Called at the first instruction the processor lacks, with "instruction
    // the 8086 lacks at CS:IP (what)"; it is expected to stop the emulation.
    void (*stop)(void* context, const char* message) = nullptr;
    void* context = nullptr;

    GuardRequest request;   // set when the hook stopped the emulation for it
    uint64_t executed = 0;  // the instructions the hook saw (below the 386)

    // What the instruction before needs once it has run.
    uint8_t pending = 0;
    uint16_t saved[2] = {};  // AX and DX before an IDIV; CL before a shift
    uint16_t divideCs = 0, divideIp = 0;
    uint32_t wrapped[2] = {};         // the linear address of a wrapped operand's segment
    uint8_t wrappedBytes[2][4] = {};  // what lay past its end, and how many
    uint8_t wrappedCount[2] = {};
    uint32_t codeBase = UINT32_MAX;  // CS * 16, read again after a far transfer
    const uint8_t* kinds = nullptr;  // what the hook must look at, by opcode
};

// Hooks the guard onto every instruction; for a 386 it adds nothing (IP
// runs on past offset FFFFh there, where a 386 would raise interrupt 13).
uc_err AddCpuGuard(uc_engine* uc, CpuGuard& guard, uc_hook& hook);

// Settles what the last instruction left to correct, when it ended in an
// interrupt instead of reaching the next instruction.
void SettleBeforeInterrupt(uc_engine* uc, CpuGuard& guard);

// The return address of the divide error raised by the instruction at
// CS:IP, as the guard's processor pushes it.
uint16_t DivideErrorReturn(const CpuGuard& guard, uint16_t cs, uint16_t ip);

// FLAGS as the guard's processor pushes them.
uint16_t PushedFlags(Processor processor, uint16_t flags);

}  // namespace sim::emulator
