#include "sim/emulator/dos_loader.h"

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

    const uint16_t loadSegment = uint16_t(process.psp + psp::Paragraphs);
    for (size_t i = 0; i < executable.loadModule.size(); ++i)
        dos.memory.bytes[(uint32_t(loadSegment) * 16 + i) & 0xFFFFF] = executable.loadModule[i];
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
