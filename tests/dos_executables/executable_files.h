// The DOS executables of this build and the tools to look into them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace dos_test {

inline std::string Executable(const std::string& name) {
    return std::string(DOS_DIR) + "/" + name + ".EXE";
}
inline std::string LinkedImage(const std::string& name) {
    return std::string(DOS_DIR) + "/" + name + ".elf";
}
// The fixture programs of tests/dos_executables/fixtures, built with the executables.
inline std::string Fixture(const std::string& name) {
    return std::string(DOS_DIR) + "/fixtures/" + name + ".EXE";
}
inline std::string FixtureImage(const std::string& name) {
    return std::string(DOS_DIR) + "/fixtures/" + name + ".elf";
}

// The 8086 build's executables and the maps of their symbols.
inline std::string Executable8086(const std::string& name) {
    return std::string(DOS8086_DIR) + "/" + name + ".EXE";
}
inline std::string SymbolMap8086(const std::string& name) {
    return std::string(DOS8086_DIR) + "/" + name + ".map";
}

// The DOS builds of executable NAME, each as the words that end pcsim's
// command line up to the program's arguments: the g++ build's ("run",
// path), and the 8086 build's ("--cpu", "8086", "run", path) when it is built.
std::vector<std::vector<std::string>> DosBuilds(const std::string& name);

std::vector<uint8_t> ReadFile(const std::string& path);
uint16_t Word(const std::vector<uint8_t>& bytes, size_t offset);
// Standard output of a shell command.
std::string Capture(const std::string& command);
// The value of a symbol in a linked image; -1 when absent.
long Symbol(const std::string& image, const std::string& name);
// The value (the offset in its segment) of a symbol in a nasm map; -1 when absent.
long MapSymbol(const std::string& map, const std::string& name);
// The instructions of [begin, end) of the code, one "mnemonic operands" a line.
std::vector<std::string> Disassemble(const std::string& image, long begin, long end);

}  // namespace dos_test
