#include "sim/emulator/dos_loader.h"

#include "sim/model/program_segment_prefix.h"

namespace sim::emulator {

bool LoadExecutable(Dos& dos, const MzExecutable& executable, const std::string& path,
                    const std::string& tail, std::optional<uint16_t> memory_paragraphs,
                    EntryState& entry, std::string& error) {
    ProgramImage image;
    image.path = path;
    // The executable lays out its own memory; these only inform the model's
    // record of the process.
    image.code_paragraphs = executable.initial_ss;
    image.data_bytes = 0;
    image.initial_stack_bytes = 0;
    if (!LoadProgram(dos, image, tail, memory_paragraphs, error)) return false;

    ProgramProcess& process = dos.program;
    const uint32_t needed = uint32_t(psp::kParagraphs) + executable.LoadParagraphs() +
                            executable.minimum_extra_paragraphs;
    if (process.block_paragraphs < needed) {
        error = "not enough memory to load the program (its block has " +
                std::to_string(process.block_paragraphs) + " paragraphs, it needs " +
                std::to_string(needed) + ")";
        return false;
    }

    const uint16_t load_segment = uint16_t(process.psp + psp::kParagraphs);
    for (size_t i = 0; i < executable.load_module.size(); ++i)
        dos.memory.bytes[(uint32_t(load_segment) * 16 + i) & 0xFFFFF] = executable.load_module[i];
    for (const MzRelocation& r : executable.relocations) {
        const uint16_t segment = uint16_t(load_segment + r.segment);
        dos.memory.SetWord(segment, r.offset,
                           uint16_t(dos.memory.Word(segment, r.offset) + load_segment));
    }

    entry = {uint16_t(load_segment + executable.initial_cs),
             executable.initial_ip,
             uint16_t(load_segment + executable.initial_ss),
             executable.initial_sp,
             process.psp,
             process.psp};
    process.code_segment = entry.cs;
    process.data_segment = entry.ss;
    dos.registers = CpuRegisters{};
    dos.registers.cs = entry.cs;
    dos.registers.ds = dos.registers.es = process.psp;
    dos.registers.ss = entry.ss;
    dos.registers.sp = entry.sp;
    return true;
}

}  // namespace sim::emulator
