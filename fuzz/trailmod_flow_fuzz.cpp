// TRAILMOD's whole run on an arbitrary command tail and an arbitrary (well
// formed) environment, under several DOS and interpreter set-ups. Whatever
// the input, the program ends through DOS with code 0, 1 or 2; reads only
// its PSP, its environment block and the interpreter's PSP words and
// environment; writes no far byte but the tail's end marker at PSP:FFh;
// leaves the rest of memory as DOS and the interpreter made it; and hands
// the interpreter a block whose text ends in CR within the block.
//
// Input: one byte of set-up flags, the tail up to the first NUL, then the
// environment entries, NUL-separated.
#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/far_access_watch.h"
#include "sim/model/machine.h"
#include "trailmod/path_command.h"
#include "trailmod/program_entry.h"
#include "trailmod/shell_update.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

uint16_t EnvironmentBytes(const sim::Dos& dos, uint16_t segment) {
    const sim::MemoryBlock* block = dos.arena.Find(segment);
    return block ? uint16_t(block->paragraphs * 16) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    const uint8_t flags = data[0];
    size_t at = 1;
    std::string tail;
    while (at < size && data[at] != 0) tail += char(data[at++]);
    if (tail.size() > 126) return 0;
    std::vector<std::string> environment;
    while (at < size) {
        ++at;
        std::string entry;
        while (at < size && data[at] != 0) entry += char(data[at++]);
        if (!entry.empty()) environment.push_back(entry);
    }

    sim::Machine machine;
    sim::Dos& dos = machine.dos;
    sim::InterpreterConfig config;
    config.servesInt2e = !(flags & 1);
    config.clobbersCaller = !(flags & 2);
    config.environmentInPsp = !(flags & 4);
    if (flags & 8) dos.majorVersion = 2;
    std::optional<uint16_t> memory;
    static const uint16_t Blocks[] = {0x1000, 0x0100, 0x0050, 0x1050};
    if (flags & 0x10) memory = Blocks[(flags >> 5) & 3];

    sim::StartPrimaryInterpreter(dos, environment, config);
    std::string error;
    sim::ProgramImage image;
    image.path = "C:\\TRAILMOD.EXE";
    if (!sim::LoadProgram(dos, image, tail, memory, error)) return 0;
    dos.standardOutput.redirected = true;

    const sim::ProgramProcess& p = dos.program;
    const sim::CommandInterpreter& shell = dos.interpreter;
    using fuzz::FarBytes;
    using fuzz::LinearRange;

    // Memory that must come out as it was: the program's block, its
    // environment and the interpreter's PSP. Within them may change: PSP:FFh,
    // the heap, and the words the int 2Eh call keeps on the stack and in the
    // code segment.
    // The block is taken up to the end of the 64 KB data segment: the far
    // writes are watched, and near data lies in the data segment.
    const uint32_t blockParagraphs =
        std::min<uint32_t>(p.blockParagraphs, p.dataSegment + 0x1000u - p.psp);
    const std::vector<LinearRange> kept = {
        FarBytes(p.psp, 0, blockParagraphs * 16),
        FarBytes(p.environment, 0, EnvironmentBytes(dos, p.environment)),
        FarBytes(shell.psp, 0, 0x100),
    };
    const std::vector<LinearRange> mayChange = {
        FarBytes(p.psp, 0xFF, 1),
        FarBytes(p.dataSegment, p.heapStart, uint32_t(p.heapEnd - p.heapStart)),
        FarBytes(p.dataSegment, uint16_t(p.stackTop - 0x10), 0x10),
        FarBytes(p.codeSegment, 0, 4),
    };
    // A copy of the kept ranges, in a buffer kept from run to run.
    static std::vector<uint8_t> before(sim::ConventionalMemory::EndSegment * 16u);
    for (const LinearRange& r : kept)
        if (r.end > before.size()) Fail("a kept range lies beyond conventional memory");
    for (const LinearRange& r : kept)
        std::memcpy(&before[r.start], &dos.memory.bytes[r.start], r.end - r.start);

    fuzz::WatchFarAccess({FarBytes(p.psp, 0, 0x100),
                          FarBytes(p.environment, 0, EnvironmentBytes(dos, p.environment)),
                          FarBytes(shell.psp, 0x16, 2), FarBytes(shell.psp, 0x2C, 2),
                          FarBytes(shell.environment, 0, shell.environmentBytes)},
                         {FarBytes(p.psp, 0xFF, 1)});
    const sim::RunOutcome outcome = sim::RunProgram(machine, [] { trailmod::ProgramEntry(); });
    fuzz::StopWatching();

    if (outcome.end != sim::RunEnd::Exited) Fail("the program did not end through DOS");
    if (outcome.returnCode > 2) Fail("exit code other than 0, 1 or 2");

    const std::vector<uint8_t>& after = dos.memory.bytes;
    for (const LinearRange& r : mayChange)
        if (r.start < r.end && r.end <= before.size())
            std::memcpy(&before[r.start], &after[r.start], r.end - r.start);
    for (const LinearRange& r : kept) {
        if (std::memcmp(&before[r.start], &after[r.start], r.end - r.start) == 0) continue;
        for (uint32_t a = r.start; a < r.end; ++a)
            if (before[a] != after[a]) {
                std::fprintf(stderr, "memory at %05X changed\n", a);
                std::abort();
            }
    }

    // pathCommand: "PATH " and a list, ended within its area.
    if (std::memcmp(trailmod::pathCommand, "PATH ", 5) != 0)
        Fail("pathCommand lost its PATH prefix");
    if (std::memchr(trailmod::pathCommand, 0, trailmod::PathCommandSize) == nullptr)
        Fail("pathCommand not ended within its area");

    for (const std::vector<uint8_t>& block : shell.received) {
        if (block.size() < 2) Fail("command block without count and CR");
        const uint8_t count = block[0];
        if (count > trailmod::LongestShellText) Fail("command text longer than the block holds");
        if (block.size() != size_t(count) + 2 || block[count + 1] != '\r')
            Fail("command block not ended by CR");
        for (uint8_t i = 1; i <= count; ++i)
            if (block[i] == '\r') Fail("CR inside the command text");
    }
    if (shell.int2eCalls > 0) {
        const uint8_t* line = trailmod::shellCommandLine;
        const uint8_t count = line[0];
        if (count > trailmod::LongestShellText) Fail("shellCommandLine count beyond the block");
        if (line[1 + count] != '\r' || line[2 + count] != 0)
            Fail("shellCommandLine not ended by CR and NUL");
        if (std::memcmp(line + 1, trailmod::pathCommand, count) != 0 ||
            trailmod::pathCommand[count] != 0)
            Fail("the block's text is not pathCommand");
    }
    // Success means the command was handed over and printed as it was handed over.
    const std::string& output = dos.standardOutput.captured;
    if (outcome.returnCode == 0 && output.rfind("PATH ", 0) == 0 &&
        output != std::string(trailmod::pathCommand) + "\r\n")
        Fail("result line differs from the command handed over");
    if (outcome.returnCode == 0 && output.rfind("PATH ", 0) == 0 && shell.int2eCalls != 1)
        Fail("result line without exactly one interpreter call");
    return 0;
}
