// The path utility. Its words become the command tail as DOS builds it from
// a typed line: a leading blank, then the words with single blanks between,
// each as given.
#include "pcsim/program_trailmod.h"

#include "pcsim/features.h"
#include "trailmod/program_entry.h"

namespace pcsim {

sim::ProgramImage TrailmodImage() {
    sim::ProgramImage image;
    image.codeParagraphs = 0x40;
    image.dataBytes = 0x200;
    image.initialStackBytes = 0x400;
    image.path = "C:\\TRAILMOD.EXE";
    return image;
}

Program TrailmodProgram() {
    return Program{
        "trailmod",
        "trailmod WORD...",
        "the path utility (+dir or -dir); see the DOS options",
        [](Session& session, std::string& error) -> std::function<void()> {
            sim::Dos& dos = session.machine.dos;
            const std::string tail = sim::CommandTail(session.arguments);
            if (!sim::LoadProgram(dos, TrailmodImage(), tail, dos.loadBlockParagraphs, error))
                return nullptr;
            session.batch = true;  // a command-line program: no terminal needed
            return [] {
                trailmod::ProgramEntry();
            };
        },
        "-",  // its output and the interpreter's are the run's result
    };
}

}  // namespace pcsim
