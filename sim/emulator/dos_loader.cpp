#include "sim/emulator/dos_loader.h"

#include <algorithm>
#include <cstdio>

#include "sim/model/program_segment_prefix.h"

namespace sim::emulator {

bool LoadExecutable(Dos& dos, const MzExecutable& executable, const std::string& path,
                    const std::string& tail, std::optional<uint16_t> memoryParagraphs,
                    EntryState& entry, std::string& error) {
    ProgramImage image;
    image.path = path;
    // The executable lays out its own memory; these only inform the model's
    // record of the process.
    image.codeParagraphs = executable.initialSs;
    image.dataBytes = 0;
    image.initialStackBytes = 0;
    if (!LoadProgram(dos, image, tail, memoryParagraphs, error)) return false;

    ProgramProcess& process = dos.program;
    const uint32_t needed =
        uint32_t(psp::Paragraphs) + executable.LoadParagraphs() + executable.minimumExtraParagraphs;
    if (process.blockParagraphs < needed) {
        error = "not enough memory to load the program (its block has " +
                std::to_string(process.blockParagraphs) + " paragraphs, it needs " +
                std::to_string(needed) + ")";
        return false;
    }

    // Every relocation is checked before anything is copied: each word it
    // patches, where DOS would patch it (the segment in 16 bits, the address
    // in 20), must lie in the program's own block.
    const uint16_t loadSegment = uint16_t(process.psp + psp::Paragraphs);
    const uint32_t blockBegin = uint32_t(process.psp) * 16;
    const uint32_t blockEnd = blockBegin + uint32_t(process.blockParagraphs) * 16;
    for (size_t i = 0; i < executable.relocations.size(); ++i) {
        const MzRelocation& r = executable.relocations[i];
        const uint16_t segment = uint16_t(loadSegment + r.segment);
        const uint32_t low = ConventionalMemory::Linear(segment, r.offset);
        const uint32_t high = ConventionalMemory::Linear(segment, uint16_t(r.offset + 1));
        if (low < blockBegin || low >= blockEnd || high < blockBegin || high >= blockEnd) {
            char text[160];
            std::snprintf(
                text, sizeof text,
                "relocation %zu (%04X:%04X from the load segment) patches the word at %05X, "
                "not inside the program's block %05X-%05X",
                i + 1, r.segment, r.offset, low, blockBegin, blockEnd - 1);
            error = text;
            return false;
        }
    }

    const uint32_t loadBegin = uint32_t(loadSegment) * 16;
    std::copy(executable.loadModule.begin(), executable.loadModule.end(),
              dos.memory.bytes.begin() + loadBegin);
    for (const MzRelocation& r : executable.relocations) {
        const uint16_t segment = uint16_t(loadSegment + r.segment);
        dos.memory.SetWord(segment, r.offset,
                           uint16_t(dos.memory.Word(segment, r.offset) + loadSegment));
    }

    entry = {uint16_t(loadSegment + executable.initialCs),
             executable.initialIp,
             uint16_t(loadSegment + executable.initialSs),
             executable.initialSp,
             process.psp,
             process.psp};
    process.codeSegment = entry.cs;
    process.dataSegment = entry.ss;
    dos.registers = CpuRegisters{};
    dos.registers.cs = entry.cs;
    dos.registers.ds = dos.registers.es = process.psp;
    dos.registers.ss = entry.ss;
    dos.registers.sp = entry.sp;
    return true;
}

}  // namespace sim::emulator
