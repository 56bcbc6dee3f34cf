// Runs a flat 8086 image (.COM layout: loaded at offset 100h, CS = DS = SS
// = ES) on Unicorn and serves the few DOS calls generated code needs:
// int 21h 02h, 09h and 40h write to standard output, 4Ch (and int 20h)
// end the run. Every executed instruction is checked to be one the 8086
// has, and run as the 8086 would run it (or refused where that differs
// and cannot be had here).
//
//   run86 [--limit N] [--count] [--profile FILE [--symbols FILE]] IMAGE
//
// --count writes the number of executed instructions to stderr at the end.
// --profile writes bench/profile_8086.h's report (cycles, per function).
//
// An image that starts as the test start-up does (start.asm) says where its
// data end; a stack that grows below that stops the run.
//
// Exit status: the program's exit code; 124 when the instruction bound was
// reached; 125 for anything else that stopped the run (message on stderr).
#include <unicorn/unicorn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/profile_8086.h"
#include "sim/emulator/cpu_model.h"
#include "sim/emulator/unicorn_words.h"

namespace {

using sim::emulator::Difference;
using sim::emulator::Processor;
using sim::emulator::Read16;
using sim::emulator::Write16;

constexpr uint64_t Segment = 0x1000;
constexpr uint64_t Base = Segment << 4;
constexpr int LimitStatus = 124;
constexpr int FaultStatus = 125;

struct Run {
    uc_engine* uc = nullptr;
    uint64_t executed = 0;
    uint64_t limit = 0;
    uint16_t stackFloor = 0;  // the end of the program's data, if its start-up says
    bool ended = false;
    int status = 0;
    std::string message;
    Difference pendingDivide = Difference::None;
    uint16_t pendingIp = 0;
    bool restoreCl = false;  // CL as it was before a shift that ran with an adjusted count
    uint8_t savedCl = 0;
    bool fixFlags = false;  // the word PUSHF stored, to get the 8086's bits 12-15
    std::string output;
    bench::ProfileOption profile;  // --profile, --symbols
};

void End(Run& run, int status, const std::string& message) {
    if (run.ended) return;
    run.ended = true;
    run.status = status;
    run.message = message;
    uc_emu_stop(run.uc);
}

std::string Place(uint16_t ip) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", unsigned(Segment), ip);
    return text;
}

void Fault(Run& run, const std::string& what, uint16_t ip) {
    End(run, FaultStatus, what + " at " + Place(ip));
}

// The 8086 shifts by the whole count in CL, the 386 by the count mod 32.
// Code may shift by more than 31 when it throws the result away (LLVM's
// select of a shift that would be out of range), so such a shift is run
// with a count that gives the 8086's result, and CL is put back after it.
void AdjustShiftCount(Run& run, const uint8_t* bytes, size_t count) {
    uint16_t cx = Read16(run.uc, UC_X86_REG_CX);
    uint8_t cl = cx & 0xFF;
    if (cl <= 31) return;
    size_t at = 0;
    while (at + 1 < count && bytes[at] != 0xD2 && bytes[at] != 0xD3) ++at;
    uint8_t modrm = bytes[at + 1];
    uint8_t adjusted = sim::emulator::UnmaskedCountFor386(bytes[at], modrm, cl);
    Write16(run.uc, UC_X86_REG_CX, uint16_t((cx & 0xFF00) | adjusted));
    // Unless the shift writes CL or CX itself; CH (a byte shift's r/m 5)
    // keeps what the shift left there.
    bool writesCl = (modrm & 0xC7) == 0xC1;
    run.restoreCl = !writesCl;
    run.savedCl = cl;
}

void OnCode(uc_engine* uc, uint64_t address, uint32_t size, void* data) {
    Run& run = *static_cast<Run*>(data);
    if (run.ended) return;
    uint16_t ip = uint16_t(address - Base);
    // A signed divide is judged by its quotient, seen at the next instruction.
    if (run.pendingDivide != Difference::None) {
        uint16_t ax = Read16(uc, UC_X86_REG_AX);
        bool traps =
            run.pendingDivide == Difference::SignedDivide8 ? (ax & 0xFF) == 0x80 : ax == 0x8000;
        run.pendingDivide = Difference::None;
        if (traps) {
            Fault(run, "signed divide with a quotient the 8086 traps on", run.pendingIp);
            return;
        }
    }
    if (run.restoreCl) {
        Write16(uc, UC_X86_REG_CX, uint16_t((Read16(uc, UC_X86_REG_CX) & 0xFF00) | run.savedCl));
        run.restoreCl = false;
    }
    if (run.fixFlags) {
        uint64_t base = uint64_t(Read16(uc, UC_X86_REG_SS)) << 4;
        uint16_t sp = Read16(uc, UC_X86_REG_SP);
        uint8_t high = 0;
        uc_mem_read(uc, base + uint16_t(sp + 1), &high, 1);
        high |= 0xF0;
        uc_mem_write(uc, base + uint16_t(sp + 1), &high, 1);
        run.fixFlags = false;
    }
    if (Read16(uc, UC_X86_REG_SP) < run.stackFloor) {
        Fault(run, "stack grown into the program's data", ip);
        return;
    }
    if (++run.executed > run.limit) {
        End(run, LimitStatus,
            "instruction bound of " + std::to_string(run.limit) + " reached at " + Place(ip));
        return;
    }
    uint8_t bytes[16] = {};
    uint32_t count = size < sizeof bytes ? size : uint32_t(sizeof bytes);
    if (uc_mem_read(uc, address, bytes, count) != UC_ERR_OK) {
        Fault(run, "instruction outside memory", ip);
        return;
    }
    // The test machine has no coprocessor.
    if (const char* missing = sim::emulator::Lacks(Processor::I8086, bytes, count, false)) {
        Fault(run, std::string("instruction the 8086 lacks (") + missing + ")", ip);
        return;
    }
    run.profile.Step(ip, bytes, count, Read16(uc, UC_X86_REG_CX));
    const Difference difference = sim::emulator::DiffersOn(Processor::I8086, bytes, count);
    switch (difference) {
        case Difference::PushSp:
            Fault(run, "PUSH SP, which the 8086 runs differently", ip);
            return;
        case Difference::PushFlags:
            run.fixFlags = true;
            return;
        case Difference::ShiftByCl:
            AdjustShiftCount(run, bytes, count);
            return;
        case Difference::SignedDivide8:
        case Difference::SignedDivide16:
            run.pendingDivide = difference;
            run.pendingIp = ip;
            return;
        case Difference::None:
            return;
    }
}

void Output(Run& run, const char* bytes, size_t count) { run.output.append(bytes, count); }

void DosCall(Run& run, uint16_t ip) {
    uc_engine* uc = run.uc;
    uint16_t ax = Read16(uc, UC_X86_REG_AX);
    uint16_t dx = Read16(uc, UC_X86_REG_DX);
    uint8_t service = ax >> 8;
    switch (service) {
        case 0x02: {
            char c = char(dx & 0xFF);
            Output(run, &c, 1);
            Write16(uc, UC_X86_REG_AX, (ax & 0xFF00) | uint8_t(c));
            return;
        }
        case 0x09: {
            // Up to the '$', which must come before the segment's end.
            for (uint32_t offset = dx; offset < 0x10000; ++offset) {
                char c;
                uc_mem_read(uc, Base + offset, &c, 1);
                if (c == '$') {
                    Write16(uc, UC_X86_REG_AX, (ax & 0xFF00) | '$');
                    return;
                }
                Output(run, &c, 1);
            }
            Fault(run, "int 21h 09h string without '$'", ip);
            return;
        }
        case 0x40: {
            uint16_t handle = Read16(uc, UC_X86_REG_BX);
            uint16_t cx = Read16(uc, UC_X86_REG_CX);
            if (handle != 1 && handle != 2) {
                Fault(run, "int 21h 40h to handle " + std::to_string(handle), ip);
                return;
            }
            if (uint32_t(dx) + cx > 0x10000) {
                Fault(run, "int 21h 40h past the segment's end", ip);
                return;
            }
            std::vector<char> bytes(cx);
            uc_mem_read(uc, Base + dx, bytes.data(), cx);
            Output(run, bytes.data(), cx);
            Write16(uc, UC_X86_REG_AX, cx);
            uint64_t flags = 0;
            uc_reg_read(uc, UC_X86_REG_EFLAGS, &flags);
            flags &= ~uint64_t(1);
            uc_reg_write(uc, UC_X86_REG_EFLAGS, &flags);
            return;
        }
        case 0x4C:
            End(run, ax & 0xFF, "");
            return;
    }
    char text[48];
    std::snprintf(text, sizeof text, "int 21h service %02Xh, which is not served", service);
    Fault(run, text, ip);
}

void OnInterrupt(uc_engine* uc, uint32_t number, void* data) {
    Run& run = *static_cast<Run*>(data);
    if (run.ended) return;
    // The IP is past the INT instruction (or at the faulting one).
    uint16_t ip = Read16(uc, UC_X86_REG_IP);
    if (number == 0x21) return DosCall(run, uint16_t(ip - 2));
    if (number == 0x20) return End(run, 0, "");
    if (number == 0) return Fault(run, "divide error", ip);
    if (number == 6) return Fault(run, "invalid opcode", ip);
    char text[40];
    std::snprintf(text, sizeof text, "interrupt %02Xh", number);
    Fault(run, text, uint16_t(ip - 2));
}

bool OnBadMemory(uc_engine* uc, uc_mem_type, uint64_t address, int, int64_t, void* data) {
    Run& run = *static_cast<Run*>(data);
    char text[64];
    std::snprintf(text, sizeof text, "memory access outside 1 MB (%llX)",
                  static_cast<unsigned long long>(address));
    Fault(run, text, Read16(uc, UC_X86_REG_IP));
    return false;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: run86 [--limit N] [--count] [--profile FILE [--symbols FILE]] IMAGE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Run run;
    run.limit = 50'000'000;
    const char* imagePath = nullptr;
    bool count = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--limit") == 0 && i + 1 < argc) {
            run.limit = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--count") == 0) {
            count = true;
        } else if (run.profile.Take(argc, argv, i)) {
        } else if (!imagePath && argv[i][0] != '-') {
            imagePath = argv[i];
        } else {
            return Usage();
        }
    }
    if (!imagePath) return Usage();

    std::FILE* file = std::fopen(imagePath, "rb");
    if (!file) {
        std::fprintf(stderr, "run86: cannot open %s\n", imagePath);
        return FaultStatus;
    }
    std::vector<uint8_t> image(0x10000 - 0x100 + 1);
    size_t length = std::fread(image.data(), 1, image.size(), file);
    std::fclose(file);
    // The stack starts at the segment's top, so the image must leave room.
    if (length > 0xF000) {
        std::fprintf(stderr, "run86: %s is too large for one segment\n", imagePath);
        return FaultStatus;
    }

    // The test start-up: a near jump, "SP", and the word where its data end.
    if (length >= 7 && image[0] == 0xE9 && image[3] == 'S' && image[4] == 'P')
        run.stackFloor = uint16_t(image[5] | image[6] << 8);

    if (uc_open(UC_ARCH_X86, UC_MODE_16, &run.uc) != UC_ERR_OK) {
        std::fprintf(stderr, "run86: cannot start Unicorn\n");
        return FaultStatus;
    }
    uc_engine* uc = run.uc;
    uc_mem_map(uc, 0, 0x100000, UC_PROT_ALL);
    // A program segment prefix whose first word ends the program, and a
    // zero word on the stack, so that a RET from the entry ends it too.
    const uint8_t endProgram[2] = {0xCD, 0x20};
    uc_mem_write(uc, Base, endProgram, sizeof endProgram);
    uc_mem_write(uc, Base + 0x100, image.data(), length);
    const uint8_t zero[2] = {0, 0};
    uc_mem_write(uc, Base + 0xFFFE, zero, 2);
    for (int reg : {UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS})
        Write16(uc, reg, uint16_t(Segment));
    Write16(uc, UC_X86_REG_SP, 0xFFFE);
    uint64_t flags = 0x0002;
    uc_reg_write(uc, UC_X86_REG_EFLAGS, &flags);

    uc_hook codeHook, interruptHook, memoryHook;
    uc_hook_add(uc, &codeHook, UC_HOOK_CODE, reinterpret_cast<void*>(OnCode), &run, 1, 0);
    uc_hook_add(uc, &interruptHook, UC_HOOK_INTR, reinterpret_cast<void*>(OnInterrupt), &run, 1, 0);
    uc_hook_add(uc, &memoryHook, UC_HOOK_MEM_INVALID, reinterpret_cast<void*>(OnBadMemory), &run, 1,
                0);

    uc_err err = uc_emu_start(uc, Base + 0x100, uint64_t(-1), 0, 0);
    if (!run.ended) {
        if (err != UC_ERR_OK) {
            Fault(run, std::string("emulator stop: ") + uc_strerror(err),
                  Read16(uc, UC_X86_REG_IP));
        } else {
            Fault(run, "run stopped", Read16(uc, UC_X86_REG_IP));
        }
    }
    std::fwrite(run.output.data(), 1, run.output.size(), stdout);
    std::fflush(stdout);
    if (!run.message.empty()) std::fprintf(stderr, "run86: %s\n", run.message.c_str());
    if (count)
        std::fprintf(stderr, "run86: %llu instructions\n",
                     static_cast<unsigned long long>(run.executed));
    bool profiled = run.profile.Finish(Read16(uc, UC_X86_REG_CX));
    uc_close(uc);
    return profiled ? run.status : FaultStatus;
}
