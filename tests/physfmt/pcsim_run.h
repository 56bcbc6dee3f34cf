// Runs the pcsim binary in batch mode and collects what it leaves behind:
// its exit status, the final screen and the disk request trace.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

namespace physfmt_test {

struct ScreenDump {
    std::vector<std::string> rows;        // 25 rows of 80 characters (UTF-8)
    std::vector<std::string> attributes;  // 25 rows of 160 hex digits
    int cursorRow = 0;                    // 1-based
    int cursorColumn = 0;
    bool valid = false;

    // The attribute byte of the 1-based cell.
    uint8_t AttributeAt(int row, int column) const;
};

struct PcsimResult {
    int status = -1;
    ScreenDump screen;
    std::vector<std::string> trace;
    std::string errors;  // pcsim's standard error
};

// Runs `pcsim <machineOptions> --screen F --trace F <program...>` in a fresh
// temporary directory.
PcsimResult RunPcsim(const std::vector<std::string>& machineOptions,
                     const std::vector<std::string>& program);

// The builds of the formatter that the scenarios run against, as the words
// that name each on pcsim's command line: the host build ("physfmt"), the
// DOS executable ("--cpu", "8086", "run", path): the build's PHYSFMT.EXE, or
// PHYSFMT_EXE; and the g++ cross-check build's ("run", path).
std::vector<std::vector<std::string>> FormatterTargets();

// Reads the lines of a text file (without their line ends).
std::vector<std::string> ReadLines(const std::string& path);

}  // namespace physfmt_test
