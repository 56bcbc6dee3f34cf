// pcsim as a whole, callable from main and from tests.
#pragma once
#include <string>
#include <vector>

namespace pcsim {

// Runs pcsim with the words after its own name; returns the exit status.
int Run(const std::vector<std::string>& words);

// Everything Run checks before it touches a file, and nothing more: the
// status Run would refuse with (and why), or 0 when it would go on to run.
int CheckOnly(const std::vector<std::string>& words, std::string& message);

}  // namespace pcsim
