// The one function a DOS executable's own code provides: the start-up calls
// it once the program's memory is laid out (and, in this build, after the
// static constructors). It never returns: it ends the program itself through
// platform::process::Exit. Each executable links exactly one definition, kept
// out of the host libraries so that one host program can hold them all.
#pragma once

extern "C" [[noreturn]] void ProgramMain();
