#include "pcsim_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    targets.push_back({"run", exe});
    return targets;
}

PcsimResult RunPcsim(const std::vector<std::string>& machineOptions,
                     const std::vector<std::string>& program) {
    char pattern[] = "/tmp/physfmt_test_XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    const std::string screenPath = dir / "screen.txt";
    const std::string tracePath = dir / "trace.txt";
    const std::string errorPath = dir / "stderr.txt";

    std::vector<std::string> words{PCSIM_PATH};
    words.insert(words.end(), machineOptions.begin(), machineOptions.end());
    words.insert(words.end(), {"--screen", screenPath, "--trace", tracePath});
    words.insert(words.end(), program.begin(), program.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    PcsimResult result;
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_RDONLY);
        const int errorFile = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(devNull, 0);
        dup2(errorFile, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.screen = ParseScreen(ReadLines(screenPath));
    result.trace = ReadLines(tracePath);
    std::ifstream errors(errorPath);
    std::stringstream text;
    text << errors.rdbuf();
    result.errors = text.str();
    fs::remove_all(dir);
    return result;
}

}  // namespace physfmt_test
