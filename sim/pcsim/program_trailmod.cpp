// The path utility. Its words become the command tail as DOS builds it from
// a typed line: a leading blank, then the words with single blanks between,
// each as given.
#include "sim/pcsim/features.h"
#include "trailmod/program_entry.h"

namespace pcsim {
namespace {

// The host build's image: a small code segment and a data segment that
// holds the texts, the command areas and the initial stack.
sim::ProgramImage TrailmodImage() {
    sim::ProgramImage image;
    image.code_paragraphs = 0x40;
    image.data_bytes = 0x200;
    image.initial_stack_bytes = 0x400;
    image.path = "C:\\TRAILMOD.EXE";
    return image;
}

}  // namespace

Program TrailmodProgram() {
    return Program{
        "trailmod",
        "trailmod WORD...",
        "the path utility (+dir or -dir); see the DOS options",
        [](Session& session, std::string& error) -> std::function<void()> {
            std::string tail;
            for (const std::string& word : session.arguments) tail += " " + word;
            sim::Dos& dos = session.machine.dos;
            if (!sim::LoadProgram(dos, TrailmodImage(), tail, dos.load_block_paragraphs, error))
                return nullptr;
            session.batch = true;  // a command-line program: no terminal needed
            return [] { trailmod::ProgramEntry(); };
        },
        "-",  // its output and the interpreter's are the run's result
    };
}

}  // namespace pcsim
