#include "sim/model/dos.h"

#include "sim/model/environment_block.h"
#include "sim/model/program_segment_prefix.h"

namespace sim {
namespace {

constexpr uint16_t InterpreterParagraphs = 0x0180;  // its PSP and resident code
constexpr uint16_t OwnedByDos = 0x0008;             // owner of blocks DOS keeps for itself

uint16_t Paragraphs(size_t bytes) { return uint16_t((bytes + 15) / 16); }

void WriteBytes(ConventionalMemory& memory, uint16_t segment, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) memory.SetByte(segment, uint16_t(i), bytes[i]);
}

void BuildPsp(Dos& dos, uint16_t psp, uint16_t top, uint16_t parent, uint16_t environment) {
    ConventionalMemory& m = dos.memory;
    for (uint16_t i = 0; i < 0x100; ++i) m.SetByte(psp, i, 0);
    m.SetByte(psp, 0, 0xCD);  // int 20h at its start, as in every PSP
    m.SetByte(psp, 1, 0x20);
    m.SetWord(psp, psp::TopOfMemory, top);
    const uint16_t saved[] = {psp::TerminateVector, psp::BreakVector, psp::CriticalVector};
    for (uint8_t i = 0; i < 3; ++i) {
        FarPointer v = ReadVector(m, uint8_t(0x22 + i));
        m.SetWord(psp, saved[i], v.offset);
        m.SetWord(psp, uint16_t(saved[i] + 2), v.segment);
    }
    m.SetWord(psp, psp::Parent, parent);
    m.SetWord(psp, psp::Environment, environment);
    m.SetByte(psp, psp::Tail, 0x0D);
}

}  // namespace

void StartPrimaryInterpreter(Dos& dos, const std::vector<std::string>& environment,
                             InterpreterConfig config) {
    CommandInterpreter& shell = dos.interpreter;
    shell.config = config;
    shell.psp = *dos.arena.Allocate(InterpreterParagraphs, OwnedByDos);
    dos.arena.SetOwner(shell.psp, shell.psp);

    // The master environment keeps room to grow, as the interpreter's own does.
    size_t used = EnvironmentBytes(environment).size();
    uint16_t size = Paragraphs(used + 256 < 512 ? 512 : used + 256);
    shell.environment = *dos.arena.Allocate(size, shell.psp);
    shell.environmentBytes = uint16_t(size * 16);
    shell.SetEnvironment(dos, environment);

    WriteVector(dos.memory, 0x22, shell.TerminateHandler());
    WriteVector(dos.memory, 0x23, shell.BreakHandler());
    WriteVector(dos.memory, 0x24, shell.CriticalHandler());
    WriteVector(dos.memory, 0x2E, {uint16_t(shell.psp + 0x10), 0x0200});
    BuildPsp(dos, shell.psp, ConventionalMemory::EndSegment, shell.psp,
             config.environmentInPsp ? shell.environment : 0);
}

std::string CommandTail(const std::vector<std::string>& words) {
    std::string tail;
    for (const std::string& word : words) tail += " " + word;
    return tail;
}

bool LoadProgram(Dos& dos, const ProgramImage& image, const std::string& tail,
                 std::optional<uint16_t> memoryParagraphs, std::string& error) {
    if (tail.size() > 126) {
        error = "the command tail is longer than 126 characters";
        return false;
    }
    CommandInterpreter& shell = dos.interpreter;
    ProgramProcess& p = dos.program;

    // The environment copy: the entries, then a word count of 1 and the path.
    std::vector<uint8_t> env = EnvironmentBytes(shell.Environment(dos));
    env.push_back(1);
    env.push_back(0);
    env.insert(env.end(), image.path.begin(), image.path.end());
    env.push_back(0);
    std::optional<uint16_t> envSegment = dos.arena.Allocate(Paragraphs(env.size()), shell.psp);
    if (!envSegment) {
        error = "no memory for the environment";
        return false;
    }
    p.environment = *envSegment;
    WriteBytes(dos.memory, p.environment, env);

    std::optional<uint16_t> psp;
    const uint16_t largest = dos.arena.LargestFree();
    if (memoryParagraphs) {
        if (*memoryParagraphs < psp::Paragraphs) {
            error = "the memory block must hold the PSP (16 paragraphs)";
            return false;
        }
        psp = dos.arena.Allocate(*memoryParagraphs, OwnedByDos);
        // Whatever is free above belongs to someone else, so the block cannot grow.
        if (psp) dos.arena.AllocateLargest(OwnedByDos);
    } else {
        psp = dos.arena.AllocateLargest(OwnedByDos);
    }
    if (!psp) {
        error = "not that much free memory: " + std::to_string(memoryParagraphs.value_or(0)) +
                " paragraphs asked, a block of 16 to " + std::to_string(largest) + " fits";
        return false;
    }
    p.psp = *psp;
    dos.arena.SetOwner(p.psp, p.psp);
    dos.arena.SetOwner(p.environment, p.psp);
    p.blockParagraphs = dos.arena.Find(p.psp)->paragraphs;
    BuildPsp(dos, p.psp, uint16_t(p.psp + p.blockParagraphs), shell.psp, p.environment);
    dos.memory.SetByte(p.psp, psp::TailLength, uint8_t(tail.size()));
    for (size_t i = 0; i < tail.size(); ++i)
        dos.memory.SetByte(p.psp, uint16_t(psp::Tail + i), uint8_t(tail[i]));
    dos.memory.SetByte(p.psp, uint16_t(psp::Tail + tail.size()), 0x0D);

    p.codeSegment = uint16_t(p.psp + psp::Paragraphs);
    p.dataSegment = uint16_t(p.codeSegment + image.codeParagraphs);
    uint32_t blockEnd = uint32_t(p.psp + p.blockParagraphs) * 16;
    uint32_t dataStart = uint32_t(p.dataSegment) * 16;
    uint32_t room = blockEnd > dataStart ? blockEnd - dataStart : 0;
    p.imageFits = room >= uint32_t(image.dataBytes) + image.initialStackBytes;
    p.stackTop = uint16_t(room > 0xFFF0 ? 0xFFF0 : room & ~1u);
    p.heapStart = image.dataBytes;
    p.heapEnd = p.imageFits && p.stackTop >= image.dataBytes + 0x400u ? uint16_t(p.stackTop - 0x400)
                                                                      : image.dataBytes;

    dos.registers = CpuRegisters{};
    dos.registers.cs = p.codeSegment;
    dos.registers.ds = dos.registers.es = dos.registers.ss = p.dataSegment;
    dos.registers.sp = p.stackTop;
    dos.registers.bp = p.stackTop;
    return true;
}

uint16_t dos_2130(Dos& dos) { return uint16_t(dos.minorVersion << 8 | dos.majorVersion); }

FarPointer dos_2135(Dos& dos, uint8_t interrupt) {
    dos.vectorReads.push_back(interrupt);
    return ReadVector(dos.memory, interrupt);
}

void dos_2125(Dos& dos, uint8_t interrupt, FarPointer handler) {
    dos.vectorWrites.push_back({interrupt, handler});
    WriteVector(dos.memory, interrupt, handler);
}

bool dos_214a(Dos& dos, uint16_t segment, uint16_t& paragraphs) {
    ResizeOutcome outcome = dos.arena.Resize(segment, paragraphs);
    dos.resizeCalls.push_back({segment, paragraphs, outcome.failed});
    if (outcome.failed && outcome.error == 0x08) paragraphs = outcome.largest;
    return outcome.failed;
}

}  // namespace sim
