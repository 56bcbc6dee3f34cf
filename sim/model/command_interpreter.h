// The resident (primary) command interpreter as DOS programs meet it: its
// PSP is its own parent, its master environment is the block that started
// programs get a copy of, and int 2Eh hands it a command line to execute.
// It knows one command, PATH, in the classic form, and acts on '<', '>',
// '>>' and '|' on the line before running the command.
#pragma once
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "sim/model/cpu_registers.h"
#include "sim/model/interrupt_vectors.h"

namespace sim {

struct Dos;

struct InterpreterConfig {
    // False: int 2Eh is a bare IRET, as under FreeDOS and DOSBox.
    bool servesInt2e = true;
    // True: a served call returns with the vectors of 22h-24h pointing at
    // the interpreter's own handlers, every register but CS changed and the
    // direction flag set, as a caller must expect.
    bool clobbersCaller = true;
    // False: offset 2Ch of its own PSP stays 0, as MS-DOS 2 leaves it.
    bool environmentInPsp = true;
};

struct CommandInterpreter {
    InterpreterConfig config;
    uint16_t psp = 0;
    uint16_t environment = 0;  // the master environment's segment
    uint16_t environmentBytes = 0;
    // Each command block that int 2Eh received: the count byte, the text and
    // the carriage return.
    std::vector<std::vector<uint8_t>> received;
    // Every raise of int 2Eh, served or not.
    uint32_t int2eCalls = 0;
    // Files written by '>' and '>>', by upper-cased name.
    std::map<std::string, std::string> files;

    // Handlers the interpreter installs, and the ones a call leaves behind.
    FarPointer TerminateHandler() const { return {uint16_t(psp + 0x10), 0x0122}; }
    FarPointer BreakHandler() const { return {uint16_t(psp + 0x10), 0x0123}; }
    FarPointer CriticalHandler() const { return {uint16_t(psp + 0x10), 0x0124}; }

    // int 2Eh with DS:SI at `countByte`.
    void Interrupt2E(Dos& dos, CpuRegisters& registers, const uint8_t* countByte);
    // Runs one command line as if typed at the prompt.
    void Execute(Dos& dos, const std::string& line);

    std::vector<std::string> Environment(const Dos& dos) const;
    // Replaces the master environment; false when it does not fit the block.
    bool SetEnvironment(Dos& dos, const std::vector<std::string>& entries);
};

}  // namespace sim
