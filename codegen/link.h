// The link: from the program's module and the libraries, one nasm source
// that holds exactly what the roots reach once the code is lowered.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace ir86 {

struct LinkRequest {
    std::string program;  // the program's module (.bc or .ll), or "" for none
    // assembly libraries (.asm) and libraries of compiled code (.bc, .ll),
    // of which only what is reached goes in
    std::vector<std::string> libraries;
    // what the start-up calls, besides every external definition of the program
    std::vector<std::string> roots;
    bool sizes = false;  // report each function's size and the deepest stack
};

// Writes the source to out (the account of what was kept and why first, as
// comments) and returns true; or reports to messages why it cannot, and
// returns false.
bool Link(const LinkRequest& request, std::ostream& out, std::ostream& messages);

}  // namespace ir86
