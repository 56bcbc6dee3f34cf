// pcsim's command line: options first, then the program's name, then the
// program's own arguments, passed on verbatim (options are not looked for
// after the name).
#pragma once
#include <string>
#include <vector>

#include "pcsim/session.h"

namespace pcsim {

struct CommandLine {
    bool help = false;
    std::string error;                 // a usage error, empty when the line is good
    const Program* program = nullptr;  // set when the line is good
    std::vector<std::string> arguments;
};

// Hands each option to the feature that owns it.
CommandLine ParseCommandLine(const std::vector<std::string>& words, std::vector<Feature>& features);

std::string UsageText(const std::vector<Feature>& features);

}  // namespace pcsim
