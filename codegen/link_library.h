// The assembly libraries of the link: a nasm source read as routines that
// ir86 keeps or leaves out one by one.
//
// The rule a library is written to: a routine starts at a label at the start
// of a line that is not local (no leading '.'), with the comment lines right
// above it, and runs to the next such label; it lies in the section in
// effect at its label (a file starts in .text). What it references is every
// symbol its text names outside comments and strings, the names in the
// bodies of the macros it invokes included. A routine whose last instruction
// is no RET, RETF, IRET or JMP runs on into the next routine of its file,
// which is then kept with it. Macros, single-line defines and constants
// (`equ`) come before the file's first routine, and go into every link;
// conditional assembly and %include have no place after it.
#pragma once
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace ir86 {

struct LibraryRoutine {
    std::string name;             // as defined, without nasm's '$' escape
    std::string section;          // in effect at its label
    std::string text;             // its lines, as written
    std::set<std::string> names;  // what it references, macro bodies included
    bool runsOn = false;          // no RET or JMP at its end: it runs into the next
    int line = 0;                 // of its label, for messages
};

struct AsmLibrary {
    std::string path;
    std::string opening;  // the text before the first routine
    std::vector<LibraryRoutine> routines;
};

struct BadLibrary : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a library by the rule above; throws BadLibrary (path:line: why)
// where a file breaks it.
AsmLibrary ReadAsmLibrary(const std::string& path);
AsmLibrary ParseAsmLibrary(const std::string& path, const std::string& text);

// The symbols a piece of nasm text names outside comments and strings, each
// without nasm's '$' escape; local labels (".x") and numbers are no names.
std::set<std::string> NamesIn(const std::string& text);

}  // namespace ir86
