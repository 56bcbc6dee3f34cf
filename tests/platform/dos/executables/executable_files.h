// The DOS executables of this build and the tools to look into them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace dos_test {

// The shipped executables (the 8086 build) and nasm's maps of their symbols.
inline std::string Executable(const std::string& name) {
    return std::string(DOS_DIR) + "/" + name + ".EXE";
}
inline std::string SymbolMap(const std::string& name) {
    return std::string(DOS_DIR) + "/" + name + ".map";
}
// The fixture programs of tests/platform/dos/executables/fixtures, built with them.
inline std::string Fixture(const std::string& name) {
    return std::string(DOS_DIR) + "/fixtures/" + name + ".EXE";
}
inline std::string FixtureMap(const std::string& name) {
    return std::string(DOS_DIR) + "/fixtures/" + name + ".map";
}

// The g++ -m16 cross-check build's, with their linked ELF images.
inline std::string Executable386(const std::string& name) {
    return std::string(DOS386_DIR) + "/" + name + ".EXE";
}
inline std::string LinkedImage386(const std::string& name) {
    return std::string(DOS386_DIR) + "/" + name + ".elf";
}
inline std::string Fixture386(const std::string& name) {
    return std::string(DOS386_DIR) + "/fixtures/" + name + ".EXE";
}
inline std::string FixtureImage386(const std::string& name) {
    return std::string(DOS386_DIR) + "/fixtures/" + name + ".elf";
}

// The DOS builds of executable NAME, each as the words that end pcsim's
// command line up to the program's arguments: the shipped 8086 build's,
// run as on an 8086 ("--cpu", "8086", "run", path), and the g++ build's
// ("run", path).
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
