#include "pcsim_run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/pcsim/run_pcsim.h"

namespace physfmt_test {

namespace fs = std::filesystem;

uint8_t ScreenDump::AttributeAt(int row, int column) const {
    const std::string& line = attributes.at(row - 1);
    return static_cast<uint8_t>(std::stoi(line.substr((column - 1) * 2, 2), nullptr, 16));
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

static ScreenDump ParseScreen(const std::vector<std::string>& lines) {
    ScreenDump dump;
    if (lines.size() != 52 || lines[25] != "attributes") {
        return dump;
    }
    dump.rows.assign(lines.begin(), lines.begin() + 25);
    dump.attributes.assign(lines.begin() + 26, lines.begin() + 51);
    if (std::sscanf(lines[51].c_str(), "cursor %d,%d", &dump.cursorRow, &dump.cursorColumn) != 2) {
        return dump;
    }
    dump.valid = true;
    return dump;
}

std::vector<std::vector<std::string>> FormatterTargets() {
    std::vector<std::vector<std::string>> targets{{"physfmt"}};
    // The DOS build puts its executables in dos/ beside pcsim. Once that
    // folder exists the executable is run too, so that a DOS build that left
    // no PHYSFMT.EXE fails here instead of going unnoticed.
    const fs::path dosFolder = fs::path(PCSIM_PATH).parent_path() / "dos";
    std::string exe = (dosFolder / "PHYSFMT.EXE").string();
    if (const char* named = std::getenv("PHYSFMT_EXE"); named != nullptr && *named != '\0') {
        exe = named;
    } else if (!fs::is_directory(dosFolder)) {
        return targets;
    }
    // The 8086 executable on the emulated CPU taken for an 8086, and the g++
    // cross-check build's on a 386.
    targets.push_back({"--cpu", "8086", "run", exe});
    targets.push_back({"run", std::string(DOS386_DIR) + "/PHYSFMT.EXE"});
    return targets;
}

PcsimResult RunPcsim(const std::vector<std::string>& machineOptions,
                     const std::vector<std::string>& program) {
    pcsim_test::Scratch dir;
    const std::string screenPath = dir / "screen.txt";
    const std::string tracePath = dir / "trace.txt";
    std::vector<std::string> words = machineOptions;
    words.insert(words.end(), {"--screen", screenPath, "--trace", tracePath});
    words.insert(words.end(), program.begin(), program.end());
    const pcsim_test::Result run = pcsim_test::RunPcsim(words);

    PcsimResult result;
    result.status = run.status;
    result.screen = ParseScreen(ReadLines(screenPath));
    result.trace = ReadLines(tracePath);
    result.errors = run.err;
    return result;
}

}  // namespace physfmt_test
