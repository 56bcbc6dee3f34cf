// Runs the pcsim binary with its standard output and standard error
// redirected to files, as a DOS user's "> FILE" would catch them.
#pragma once
#include <string>
#include <vector>

namespace trailmod_test {

struct PcsimResult {
    int status = -1;
    std::string out;  // the bytes of the standard output file
    std::string err;
};

PcsimResult RunPcsim(const std::vector<std::string>& arguments);

// A fresh directory for one test's files.
std::string TemporaryDirectory();

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace trailmod_test
