#include "executable_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace dos_test {

std::vector<std::vector<std::string>> DosBuilds(const std::string& name) {
    return {{"--cpu", "8086", "run", Executable(name)}, {"run", Executable386(name)}};
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint16_t Word(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint16_t(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

long Symbol(const std::string& image, const std::string& name) {
    std::istringstream lines(Capture("nm '" + image + "'"));
    for (std::string value, type, symbol; lines >> value >> type >> symbol;)
        if (symbol == name) return std::stol(value, nullptr, 16);
    return -1;
}

long MapSymbol(const std::string& map, const std::string& name) {
    std::ifstream in(map);
    // "Value Name" for constants, "Real Virtual Name" for labels.
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (fields.size() < 2 || fields.size() > 3 || fields.back() != name) continue;
        const std::string& value = fields[fields.size() - 2];
        if (value.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos)
            return std::stol(value, nullptr, 16);
    }
    return -1;
}

std::vector<std::string> Disassemble(const std::string& image, long begin, long end) {
    char range[64];
    std::snprintf(range, sizeof range, "--start-address=%ld --stop-address=%ld", begin, end);
    std::istringstream lines(
        Capture("objdump -d -m i8086 -j .text " + std::string(range) + " '" + image + "'"));
    std::vector<std::string> instructions;
    for (std::string line; std::getline(lines, line);) {
        // "   1f:\t74 6e   \tje     8f <...>"
        const size_t firstTab = line.find('\t');
        const size_t secondTab =
            firstTab == std::string::npos ? firstTab : line.find('\t', firstTab + 1);
        if (secondTab != std::string::npos) instructions.push_back(line.substr(secondTab + 1));
    }
    return instructions;
}

}  // namespace dos_test
