// DOS as the simulated PC's programs see it: conventional memory with its
// blocks and vector table, the registers a program keeps across calls, the
// version, standard output, the primary command interpreter, and the
// process of the program that runs.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "sim/model/command_interpreter.h"
#include "sim/model/conventional_memory.h"
#include "sim/model/cpu_registers.h"
#include "sim/model/interrupt_vectors.h"
#include "sim/model/memory_arena.h"
#include "sim/model/standard_output.h"

namespace sim {

// How a program's image takes up its memory block: the PSP, then the code,
// then the data segment with initialised and uninitialised data; the stack
// goes at the top of the block, at most at offset FFF0h of the data segment.
struct ProgramImage {
    uint16_t codeParagraphs = 0x40;
    uint16_t dataBytes = 0x200;            // data and uninitialised data
    uint16_t initialStackBytes = 0x400;    // what the start-up needs above the data
    std::string path = "C:\\PROGRAM.EXE";  // written behind the environment copy
};

// The running program's process as DOS set it up.
struct ProgramProcess {
    uint16_t psp = 0;
    uint16_t environment = 0;
    uint16_t blockParagraphs = 0;
    uint16_t codeSegment = 0;
    uint16_t dataSegment = 0;
    uint16_t stackTop = 0;   // initial SP in the data segment
    bool imageFits = false;  // the block holds data and initial stack
    uint16_t heapStart = 0;  // data-segment offsets of the start-up's heap room
    uint16_t heapEnd = 0;
};

struct ResizeCall {
    uint16_t segment;
    uint16_t paragraphs;
    bool failed;
};

struct Dos {
    ConventionalMemory memory;
    MemoryArena arena;
    CpuRegisters registers;
    uint8_t majorVersion = 5;
    uint8_t minorVersion = 0;
    StandardOutput standardOutput;
    CommandInterpreter interpreter;
    ProgramProcess program;
    // The size of the next program's block from its PSP (nothing free above
    // it); without it the block runs to the end of conventional memory.
    std::optional<uint16_t> loadBlockParagraphs;
    // Every 35h, 25h and 4Ah request the program made, in order.
    std::vector<uint8_t> vectorReads;
    std::vector<VectorWrite> vectorWrites;
    std::vector<ResizeCall> resizeCalls;
};

// Starts the primary interpreter with `environment` as its master
// environment and installs its handlers for 22h, 23h and 24h.
void StartPrimaryInterpreter(Dos& dos, const std::vector<std::string>& environment,
                             InterpreterConfig config = {});

// The command tail the interpreter hands a program typed with `words`: a
// leading blank, then the words with single blanks between, each as given.
std::string CommandTail(const std::vector<std::string>& words);

// Loads a program from the interpreter as DOS's EXEC does: a copy of the
// master environment, the PSP with `tail`, and a block of
// `memoryParagraphs` from the PSP (nothing free above it) or, without it,
// all memory up to the end of conventional memory. False, with `error`,
// when the tail is over 126 characters or the memory cannot be had.
bool LoadProgram(Dos& dos, const ProgramImage& image, const std::string& tail,
                 std::optional<uint16_t> memoryParagraphs, std::string& error);

// The DOS services a program calls, one handler per function.
uint16_t dos_2130(Dos& dos);                                      // version: AL major, AH minor
FarPointer dos_2135(Dos& dos, uint8_t interrupt);                 // get vector
void dos_2125(Dos& dos, uint8_t interrupt, FarPointer handler);   // set vector
bool dos_214a(Dos& dos, uint16_t segment, uint16_t& paragraphs);  // resize; carry, BX = largest

}  // namespace sim
