// pcsim as a whole, callable from main and from tests.
#pragma once
#include <string>
#include <vector>

namespace pcsim {

// Runs pcsim with the words after its own name; returns the exit status.
int Run(const std::vector<std::string>& words);

}  // namespace pcsim
