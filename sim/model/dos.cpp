#include "sim/model/dos.h"

#include "sim/model/environment_block.h"
#include "sim/model/program_segment_prefix.h"

namespace sim {
namespace {

constexpr uint16_t kInterpreterParagraphs = 0x0180;  // its PSP and resident code
constexpr uint16_t kOwnedByDos = 0x0008;             // owner of blocks DOS keeps for itself

uint16_t Paragraphs(size_t bytes) { return uint16_t((bytes + 15) / 16); }

void WriteBytes(ConventionalMemory& memory, uint16_t segment, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) memory.SetByte(segment, uint16_t(i), bytes[i]);
}

void BuildPsp(Dos& dos, uint16_t psp, uint16_t top, uint16_t parent, uint16_t environment) {
    ConventionalMemory& m = dos.memory;
    for (uint16_t i = 0; i < 0x100; ++i) m.SetByte(psp, i, 0);
    m.SetByte(psp, 0, 0xCD);  // int 20h at its start, as in every PSP
    m.SetByte(psp, 1, 0x20);
    m.SetWord(psp, psp::kTopOfMemory, top);
    const uint16_t saved[] = {psp::kTerminateVector, psp::kBreakVector, psp::kCriticalVector};
    for (uint8_t i = 0; i < 3; ++i) {
        FarPointer v = ReadVector(m, uint8_t(0x22 + i));
        m.SetWord(psp, saved[i], v.offset);
        m.SetWord(psp, uint16_t(saved[i] + 2), v.segment);
    }
    m.SetWord(psp, psp::kParent, parent);
    m.SetWord(psp, psp::kEnvironment, environment);
    m.SetByte(psp, psp::kTail, 0x0D);
}

}  // namespace

void StartPrimaryInterpreter(Dos& dos, const std::vector<std::string>& environment,
                             InterpreterConfig config) {
    CommandInterpreter& shell = dos.interpreter;
    shell.config = config;
    shell.psp = *dos.arena.Allocate(kInterpreterParagraphs, kOwnedByDos);
    dos.arena.SetOwner(shell.psp, shell.psp);

    // The master environment keeps room to grow, as the interpreter's own does.
    size_t used = EnvironmentBytes(environment).size();
    uint16_t size = Paragraphs(used + 256 < 512 ? 512 : used + 256);
    shell.environment = *dos.arena.Allocate(size, shell.psp);
    shell.environment_bytes = uint16_t(size * 16);
    shell.SetEnvironment(dos, environment);

    WriteVector(dos.memory, 0x22, shell.TerminateHandler());
    WriteVector(dos.memory, 0x23, shell.BreakHandler());
    WriteVector(dos.memory, 0x24, shell.CriticalHandler());
    WriteVector(dos.memory, 0x2E, {uint16_t(shell.psp + 0x10), 0x0200});
    BuildPsp(dos, shell.psp, ConventionalMemory::kEndSegment, shell.psp,
             config.environment_in_psp ? shell.environment : 0);
}

std::string CommandTail(const std::vector<std::string>& words) {
    std::string tail;
    for (const std::string& word : words) tail += " " + word;
    return tail;
}

bool LoadProgram(Dos& dos, const ProgramImage& image, const std::string& tail,
                 std::optional<uint16_t> memory_paragraphs, std::string& error) {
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
    std::optional<uint16_t> env_segment = dos.arena.Allocate(Paragraphs(env.size()), shell.psp);
    if (!env_segment) {
        error = "no memory for the environment";
        return false;
    }
    p.environment = *env_segment;
    WriteBytes(dos.memory, p.environment, env);

    std::optional<uint16_t> psp;
    const uint16_t largest = dos.arena.LargestFree();
    if (memory_paragraphs) {
        if (*memory_paragraphs < psp::kParagraphs) {
            error = "the memory block must hold the PSP (16 paragraphs)";
            return false;
        }
        psp = dos.arena.Allocate(*memory_paragraphs, kOwnedByDos);
        // Whatever is free above belongs to someone else, so the block cannot grow.
        if (psp) dos.arena.AllocateLargest(kOwnedByDos);
    } else {
        psp = dos.arena.AllocateLargest(kOwnedByDos);
    }
    if (!psp) {
        error = "not that much free memory: " + std::to_string(memory_paragraphs.value_or(0)) +
                " paragraphs asked, a block of 16 to " + std::to_string(largest) + " fits";
        return false;
    }
    p.psp = *psp;
    dos.arena.SetOwner(p.psp, p.psp);
    dos.arena.SetOwner(p.environment, p.psp);
    p.block_paragraphs = dos.arena.Find(p.psp)->paragraphs;
    BuildPsp(dos, p.psp, uint16_t(p.psp + p.block_paragraphs), shell.psp, p.environment);
    dos.memory.SetByte(p.psp, psp::kTailLength, uint8_t(tail.size()));
    for (size_t i = 0; i < tail.size(); ++i)
        dos.memory.SetByte(p.psp, uint16_t(psp::kTail + i), uint8_t(tail[i]));
    dos.memory.SetByte(p.psp, uint16_t(psp::kTail + tail.size()), 0x0D);

    p.code_segment = uint16_t(p.psp + psp::kParagraphs);
    p.data_segment = uint16_t(p.code_segment + image.code_paragraphs);
    uint32_t block_end = uint32_t(p.psp + p.block_paragraphs) * 16;
    uint32_t data_start = uint32_t(p.data_segment) * 16;
    uint32_t room = block_end > data_start ? block_end - data_start : 0;
    p.image_fits = room >= uint32_t(image.data_bytes) + image.initial_stack_bytes;
    p.stack_top = uint16_t(room > 0xFFF0 ? 0xFFF0 : room & ~1u);
    p.heap_start = image.data_bytes;
    p.heap_end = p.image_fits && p.stack_top >= image.data_bytes + 0x400u
                     ? uint16_t(p.stack_top - 0x400)
                     : image.data_bytes;

    dos.registers = CpuRegisters{};
    dos.registers.cs = p.code_segment;
    dos.registers.ds = dos.registers.es = dos.registers.ss = p.data_segment;
    dos.registers.sp = p.stack_top;
    dos.registers.bp = p.stack_top;
    return true;
}

uint16_t dos_2130(Dos& dos) { return uint16_t(dos.minor_version << 8 | dos.major_version); }

FarPointer dos_2135(Dos& dos, uint8_t interrupt) {
    dos.vector_reads.push_back(interrupt);
    return ReadVector(dos.memory, interrupt);
}

void dos_2125(Dos& dos, uint8_t interrupt, FarPointer handler) {
    dos.vector_writes.push_back({interrupt, handler});
    WriteVector(dos.memory, interrupt, handler);
}

bool dos_214a(Dos& dos, uint16_t segment, uint16_t& paragraphs) {
    ResizeOutcome outcome = dos.arena.Resize(segment, paragraphs);
    dos.resize_calls.push_back({segment, paragraphs, outcome.failed});
    if (outcome.failed && outcome.error == 0x08) paragraphs = outcome.largest;
    return outcome.failed;
}

}  // namespace sim
