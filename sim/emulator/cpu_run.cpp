#include "sim/emulator/cpu_run.h"

#include <unicorn/unicorn.h>

#include <cstdio>
#include <cstring>

#include "sim/emulator/cpu_guard.h"
#include "sim/emulator/interrupt_services.h"
#include "sim/emulator/program_stack.h"
#include "sim/model/interrupt_vectors.h"

namespace sim::emulator {
namespace {

constexpr int GeneralRegisters[] = {
    UC_X86_REG_EAX, UC_X86_REG_EBX, UC_X86_REG_ECX, UC_X86_REG_EDX, UC_X86_REG_ESI,
    UC_X86_REG_EDI, UC_X86_REG_EBP, UC_X86_REG_ESP, UC_X86_REG_EIP, UC_X86_REG_EFLAGS};
constexpr int SegmentRegisters[] = {UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES,
                                    UC_X86_REG_SS, UC_X86_REG_FS, UC_X86_REG_GS};

const char* ExceptionName(uint32_t number) {
    switch (number) {
        case 0:
            return "divide error";
        case 1:
            return "debug";
        case 3:
            return "breakpoint";
        case 4:
            return "overflow";
        case 5:
            return "bound range";
        case 6:
            return "invalid opcode";
        case 7:
            return "no coprocessor";
        case 8:
            return "double fault";
        case 12:
            return "stack fault";
        case 13:
            return "general protection";
    }
    return "CPU exception";
}

// How the run ended, kept without destructors so that the end can leave
// through the model's longjmp.
struct EndRecord {
    bool ended = false;
    sim::RunEnd end = sim::RunEnd::Returned;
    uint8_t code = 0;
    char message[256] = {};
};

struct Emulation {
    Machine* machine;
    uc_engine* uc;
    EndRecord result;
    uint64_t counted = 0;
    CpuGuard guard;
    ProgramStack stack;
    uint16_t startupSp = 0;   // the header's SP, the start-up's own small stack
    bool onOwnStack = false;  // SP was seen on the program's stack
};

// Whether SP shows that the start-up has moved onto the program's stack
// (`slack` below its bottom still counts, for a push that just crossed it).
void NoteStackPointer(Emulation& e, uint64_t ss, uint64_t sp, uint64_t slack) {
    if (!e.onOwnStack && ss == e.stack.segment && sp > e.startupSp && sp + slack >= e.stack.bottom)
        e.onOwnStack = true;
}

void ReadState(uc_engine* uc, CpuState& s) {
    uint32_t* general[] = {&s.eax, &s.ebx, &s.ecx, &s.edx, &s.esi,
                           &s.edi, &s.ebp, &s.esp, &s.eip, &s.eflags};
    uint16_t* segments[] = {&s.cs, &s.ds, &s.es, &s.ss, &s.fs, &s.gs};
    for (size_t i = 0; i < std::size(GeneralRegisters); ++i) {
        uint64_t value = 0;
        uc_reg_read(uc, GeneralRegisters[i], &value);
        *general[i] = uint32_t(value);
    }
    for (size_t i = 0; i < std::size(SegmentRegisters); ++i) {
        uint64_t value = 0;
        uc_reg_read(uc, SegmentRegisters[i], &value);
        *segments[i] = uint16_t(value);
    }
}

// Writes everything but CS and EIP, which a service never changes.
void WriteState(uc_engine* uc, const CpuState& s) {
    const uint32_t general[] = {s.eax, s.ebx, s.ecx, s.edx, s.esi, s.edi, s.ebp, s.esp};
    for (size_t i = 0; i < std::size(general); ++i) {
        uint64_t value = general[i];
        uc_reg_write(uc, GeneralRegisters[i], &value);
    }
    uint64_t flags = s.eflags;
    uc_reg_write(uc, UC_X86_REG_EFLAGS, &flags);
    const uint16_t segments[] = {s.ds, s.es, s.ss, s.fs, s.gs};
    for (size_t i = 0; i < std::size(segments); ++i) {
        uint64_t value = segments[i];
        uc_reg_write(uc, SegmentRegisters[i + 1], &value);
    }
}

void Stop(Emulation& e, sim::RunEnd end, uint8_t code, const char* message) {
    e.result.ended = true;
    e.result.end = end;
    e.result.code = code;
    std::snprintf(e.result.message, sizeof e.result.message, "%s", message);
    uc_emu_stop(e.uc);
}

void Fault(Emulation& e, const CpuState& s, const char* what) {
    char text[200];
    // The 386 runs on past offset FFFFh, and says so with the whole EIP.
    std::snprintf(text, sizeof text, "%s at %04X:%04X", what, s.cs, unsigned(s.eip));
    Stop(e, sim::RunEnd::MachineFault, 0, text);
}

// A CPU exception goes to the program's handler when it has set the vector
// (through int 21h 25h): the processor pushes FLAGS, CS and the return
// address and clears IF and TF. Without one it is DOS's, whose end of the
// program the model has as a machine fault at the instruction.
bool DeliverToProgram(Emulation& e, CpuState& s, uint8_t vector, uint16_t returnIp) {
    ConventionalMemory& memory = e.machine->dos.memory;
    const FarPointer handler = ReadVector(memory, vector);
    if (handler == FarPointer{}) return false;
    const uint16_t sp = uint16_t(s.esp);
    memory.SetWord(s.ss, uint16_t(sp - 2), PushedFlags(e.guard.processor, uint16_t(s.eflags)));
    memory.SetWord(s.ss, uint16_t(sp - 4), s.cs);
    memory.SetWord(s.ss, uint16_t(sp - 6), returnIp);
    CpuState::SetLow(s.esp, uint16_t(sp - 6));
    s.eflags &= ~uint32_t(0x0300);
    s.cs = handler.segment;
    s.eip = handler.offset;
    e.guard.codeBase = UINT32_MAX;
    return true;
}

// Writes everything, CS and IP too (only outside a service).
void WriteStateAndPlace(uc_engine* uc, const CpuState& s);

// Serves the interrupt; the model may end the program from inside with its
// longjmp, which lands here instead of leaving the CPU mid-instruction.
bool ServeCatchingEnd(Emulation& e, uint8_t interrupt, CpuState& s, ServiceResult& result) {
    ProgramRun& run = e.machine->run;
    std::jmp_buf outer;
    std::memcpy(&outer, &run.resume, sizeof outer);
    if (setjmp(run.resume) == 0) {
        result = ServeInterrupt(*e.machine, interrupt, s);
        std::memcpy(&run.resume, &outer, sizeof outer);
        return true;
    }
    std::memcpy(&run.resume, &outer, sizeof outer);
    Stop(e, run.outcome.end, run.outcome.returnCode, run.outcome.message.c_str());
    return false;
}

void OnInterrupt(uc_engine* uc, uint32_t number, void* user) {
    Emulation& e = *static_cast<Emulation*>(user);
    CpuState s;
    ReadState(uc, s);
    if (e.stack.known) NoteStackPointer(e, s.ss, uint16_t(s.esp), 0);
    // A software interrupt arrives with IP past its CD nn; a CPU exception
    // with IP on the instruction that raised it.
    const ConventionalMemory& memory = e.machine->dos.memory;
    const uint32_t past = ConventionalMemory::Linear(s.cs, 0) + s.eip;
    const bool software = number < 256 && past >= 2 && past <= memory.bytes.size() &&
                          memory.bytes[past - 2] == 0xCD && memory.bytes[past - 1] == number;
    char text[120];
    if (!software) {
        SettleBeforeInterrupt(uc, e.guard);
        if (number == 0 && DeliverToProgram(e, s, 0, DivideErrorReturn(e.guard, s.cs, s.Ip()))) {
            WriteStateAndPlace(uc, s);
            return;
        }
        std::snprintf(text, sizeof text, "CPU exception %u (%s)", number, ExceptionName(number));
        Fault(e, s, text);
        return;
    }
    ServiceResult result;
    if (!ServeCatchingEnd(e, uint8_t(number), s, result)) return;
    switch (result.outcome) {
        case ServiceOutcome::Continue:
            WriteState(uc, s);
            return;
        case ServiceOutcome::Exit:
            Stop(e, sim::RunEnd::Exited, result.exitCode, "");
            return;
        case ServiceOutcome::Unknown:
            std::snprintf(text, sizeof text,
                          "unknown service int %02Xh AH=%02Xh (CS:IP past the int)", number,
                          s.Ah());
            Fault(e, s, text);
            return;
    }
}

// Hooked on the memory outside the program's block: the program has no
// business there (DOS and the BIOS are served by the model, not by code).
// Inside a memory hook Unicorn gives EIP as the linear address; the program
// knows its offset in CS.
void ReadStateInMemoryHook(uc_engine* uc, CpuState& s) {
    ReadState(uc, s);
    if (s.eip >= uint32_t(s.cs) * 16) s.eip -= uint32_t(s.cs) * 16;
}

void OnWriteOutsideBlock(uc_engine* uc, uc_mem_type, uint64_t address, int, int64_t, void* user) {
    Emulation& e = *static_cast<Emulation*>(user);
    if (e.result.ended) return;
    CpuState s;
    ReadStateInMemoryHook(uc, s);
    char text[120];
    std::snprintf(text, sizeof text, "write to %05llX, outside the program's memory block,",
                  static_cast<unsigned long long>(address));
    Fault(e, s, text);
}

// Hooked on the data segment below the stack's 1 KB: a write there near SP,
// once the program runs on its own stack, is the stack running over its
// bottom.
// Other writes there are the program's data and heap. (SP as the hook sees
// it may be the one from before the instruction, hence the slack.)
void OnWriteBelowStack(uc_engine* uc, uc_mem_type, uint64_t address, int, int64_t, void* user) {
    Emulation& e = *static_cast<Emulation*>(user);
    if (e.result.ended) return;
    uint64_t ss = 0, sp = 0;
    uc_reg_read(uc, UC_X86_REG_SS, &ss);
    uc_reg_read(uc, UC_X86_REG_SP, &sp);
    if (ss != e.stack.segment) return;
    constexpr uint64_t Slack = 64;
    NoteStackPointer(e, ss, sp, Slack);
    const uint64_t nearSp = ss * 16 + (sp > Slack ? sp - Slack : 0);
    if (!e.onOwnStack || sp >= uint64_t(e.stack.bottom) + Slack || address < nearSp) return;
    CpuState s;
    ReadStateInMemoryHook(uc, s);
    char text[120];
    std::snprintf(text, sizeof text, "stack overflow (SP=%04X, below the stack's bottom %04X)",
                  uint16_t(sp), e.stack.bottom);
    Fault(e, s, text);
}

void WriteStateAndPlace(uc_engine* uc, const CpuState& s) {
    WriteState(uc, s);
    uint64_t cs = s.cs, ip = s.Ip();
    uc_reg_write(uc, UC_X86_REG_CS, &cs);
    uc_reg_write(uc, UC_X86_REG_EIP, &ip);
}

// Carries out what the guard left the emulation for: IP wrapped to the
// segment's start, or an interrupt the older processor raises there. False
// when the run ends instead.
bool FollowGuard(Emulation& e, const GuardRequest& request, CpuState& s) {
    ReadState(e.uc, s);
    s.cs = request.cs;
    s.eip = request.ip;
    if (request.kind == GuardRequest::Resume) return true;
    if (DeliverToProgram(e, s, request.vector, request.returnIp)) return true;
    char text[120];
    std::snprintf(text, sizeof text, "CPU exception %u (%s)", request.vector, request.name);
    Fault(e, s, text);
    return false;
}

void OnCountedCode(uc_engine*, uint64_t, uint32_t, void* user) {
    ++static_cast<Emulation*>(user)->counted;
}

void StopAtLackingInstruction(void* context, const char* message) {
    Stop(*static_cast<Emulation*>(context), sim::RunEnd::MachineFault, 0, message);
}

}  // namespace

void RunOnCpu(Machine& machine, const EntryState& entry, const CpuRunLimits& limits,
              CpuRunStatistics* statistics) {
    Emulation e{&machine, nullptr, {}, 0, {}, {}, 0, false};
    e.guard.memory = &machine.dos.memory;
    e.guard.processor = Processor(limits.processor);
    e.guard.stop = StopAtLackingInstruction;
    e.guard.context = &e;
    bool started = false;
    uc_err err = uc_open(UC_ARCH_X86, UC_MODE_16, &e.uc);
    if (err == UC_ERR_OK)
        err = uc_mem_map_ptr(e.uc, 0, machine.dos.memory.bytes.size(), UC_PROT_ALL,
                             machine.dos.memory.bytes.data());
    uc_hook interruptHook = 0, codeHookLow = 0, codeHookHigh = 0;
    if (err == UC_ERR_OK)
        err = uc_hook_add(e.uc, &interruptHook, UC_HOOK_INTR, (void*)OnInterrupt, &e, 1, 0);
    if (err == UC_ERR_OK && limits.countInstructions) {
        const uint64_t base = uint64_t(entry.cs) * 16;
        // Two ranges: below the skipped part and from its end to the top.
        if (limits.skipBegin > 0)
            err = uc_hook_add(e.uc, &codeHookLow, UC_HOOK_CODE, (void*)OnCountedCode, &e, 0,
                              base + limits.skipBegin - 1);
        if (err == UC_ERR_OK)
            err = uc_hook_add(e.uc, &codeHookHigh, UC_HOOK_CODE, (void*)OnCountedCode, &e,
                              base + limits.skipEnd, UINT64_MAX);
    }
    // The guards: writes outside the block, and the stack's bottom.
    const uint64_t blockStart = uint64_t(machine.dos.program.psp) * 16;
    const uint64_t blockEnd =
        (uint64_t(machine.dos.program.psp) + machine.dos.program.blockParagraphs) * 16;
    uc_hook belowBlockHook = 0, aboveBlockHook = 0, stackHook = 0;
    if (err == UC_ERR_OK && blockStart > 0)
        err = uc_hook_add(e.uc, &belowBlockHook, UC_HOOK_MEM_WRITE, (void*)OnWriteOutsideBlock, &e,
                          0, blockStart - 1);
    if (err == UC_ERR_OK && blockEnd < machine.dos.memory.bytes.size())
        err = uc_hook_add(e.uc, &aboveBlockHook, UC_HOOK_MEM_WRITE, (void*)OnWriteOutsideBlock, &e,
                          blockEnd, machine.dos.memory.bytes.size() - 1);
    e.stack = StackOf(machine.dos, entry);
    e.startupSp = entry.sp;
    if (err == UC_ERR_OK && e.stack.known) {
        PaintStack(machine.dos.memory, e.stack);
        const uint64_t segmentBase = uint64_t(e.stack.segment) * 16;
        err = uc_hook_add(e.uc, &stackHook, UC_HOOK_MEM_WRITE, (void*)OnWriteBelowStack, &e,
                          segmentBase, segmentBase + e.stack.bottom - 1);
    }
    uc_hook guardHook = 0;
    if (err == UC_ERR_OK) err = AddCpuGuard(e.uc, e.guard, guardHook);
    if (err == UC_ERR_OK) {
        CpuState s;
        s.cs = entry.cs;
        s.ds = entry.ds;
        s.es = entry.es;
        s.ss = entry.ss;
        s.esp = entry.sp;
        s.eflags = 0x0202;  // interrupts enabled
        WriteState(e.uc, s);
        uint64_t cs = entry.cs;
        uc_reg_write(e.uc, UC_X86_REG_CS, &cs);
        started = true;
        uint64_t begin = uint64_t(entry.cs) * 16 + entry.ip;
        for (;;) {
            // A bound goes on over the guard's stops, which it counts.
            uint64_t bound = limits.instructions;
            if (bound && e.guard.executed) {
                if (e.guard.executed >= bound) break;
                bound -= e.guard.executed;
            }
            err = uc_emu_start(e.uc, begin, UINT64_MAX, 0, bound);
            const GuardRequest request = e.guard.request;
            e.guard.request = {};
            if (e.result.ended || err != UC_ERR_OK || request.kind == GuardRequest::None) break;
            CpuState s;
            if (!FollowGuard(e, request, s)) break;
            WriteStateAndPlace(e.uc, s);
            begin = uint64_t(s.cs) * 16 + s.Ip();
        }
    }
    if (!e.result.ended) {
        CpuState s;
        if (e.uc) ReadState(e.uc, s);
        // A count-limited stop leaves EIP as the linear address.
        if (err == UC_ERR_OK && s.eip >= uint32_t(s.cs) * 16) s.eip -= uint32_t(s.cs) * 16;
        // Unicorn ends the run at a HLT; nothing in the model would wake the CPU.
        const uint32_t before = uint32_t(s.cs) * 16 + s.eip - 1;
        const bool halted = started && err == UC_ERR_OK &&
                            before < machine.dos.memory.bytes.size() &&
                            machine.dos.memory.bytes[before] == 0xF4;
        char text[200];
        if (halted) {
            std::snprintf(text, sizeof text, "the processor halted");
            s.eip = s.eip - 1;
        } else if (!started)
            std::snprintf(text, sizeof text, "the CPU emulator cannot start: %s", uc_strerror(err));
        else if (err != UC_ERR_OK)
            std::snprintf(text, sizeof text, "CPU emulator stop: %s", uc_strerror(err));
        else
            std::snprintf(text, sizeof text, "the run went past %llu instructions",
                          static_cast<unsigned long long>(limits.instructions));
        e.result.ended = true;
        e.result.end = sim::RunEnd::MachineFault;
        std::snprintf(e.result.message, sizeof e.result.message, "%s at %04X:%04X", text, s.cs,
                      unsigned(s.eip));
    }
    if (statistics) {
        statistics->counted = e.counted;
        statistics->stackBytes = e.stack.known ? e.stack.Bytes() : 0;
        statistics->deepestStack = DeepestStackUse(machine.dos.memory, e.stack);
    }
    if (e.uc) uc_close(e.uc);
    EndProgram(machine, e.result.end, e.result.code, e.result.message);
}

}  // namespace sim::emulator
