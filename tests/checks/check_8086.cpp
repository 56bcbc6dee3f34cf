// check_8086: the static check of DOS executables (MZ files) for the 8086.
// objdump disassembles the code segment; each instruction is judged by the
// same description of the 8086 that pcsim --cpu 8086 and run86 use
// (sim/emulator/cpu_model.h), and every one the 8086 lacks is listed with
// its offset in the code segment (the IP it runs at); so are bytes that are
// no instruction at all.
//
// The code segment starts at the header's CS. It ends, first found:
//   - at --code-size BYTES (decimal or 0x hex) from its start;
//   - at __code_data_start in the link map beside the file (NAME.map, of GNU
//     ld or nasm's [map symbols]), where the data the code segment holds
//     begins;
//   - at the header's SS, when it lies above CS: the stack segment of a
//     small-model executable is its data segment, which follows the code;
//   - at the end of the load image.
//
//   check_8086 [--code-size BYTES] FILE.EXE...
//
// Exit status: 0 when every file holds 8086 instructions only, 1 when one
// does not or cannot be checked (each says why), 2 for a usage error.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/emulator/cpu_model.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) {
    return at + 1 < bytes.size() ? uint32_t(bytes[at] | bytes[at + 1] << 8) : 0;
}

bool ParseNumber(const std::string& text, uint32_t& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (*end != '\0' || v > 0xFFFFF) return false;
    value = uint32_t(v);
    return true;
}

// __code_data_start in a GNU ld map ("0x... __code_data_start = .") or a
// nasm one ("REAL VIRTUAL __code_data_start").
bool CodeEndFromMap(const std::string& path, uint32_t& end) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.size() >= 2 && w[1] == "__code_data_start") return ParseNumber(w[0], end);
        if (w.size() >= 3 && w[2] == "__code_data_start") return ParseNumber("0x" + w[1], end);
    }
    return false;
}

struct Listing {
    std::vector<std::string> lines;
    std::string error;
};

// objdump's lines "OFFSET:\tBYTES\tTEXT" for the code, written to a file of
// a folder of our own that goes again afterwards.
Listing Disassemble(const uint8_t* code, size_t size) {
    Listing listing;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/check_8086.XXXXXX";
    if (!mkdtemp(folder.data())) {
        listing.error = "cannot make a temporary folder in " + folder + ": " + std::strerror(errno);
        return listing;
    }
    const std::string file = folder + "/code";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(code), std::streamsize(size));
        if (!out) listing.error = "cannot write " + file;
    }
    if (listing.error.empty()) {
        const std::string command =
            "objdump -D -b binary -m i8086 --insn-width=16 '" + file + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            listing.error = "cannot run objdump";
        } else {
            std::string text;
            char buffer[4096];
            for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
            const int status = pclose(pipe);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                listing.error = "objdump failed: " + text.substr(0, 400);
            } else {
                std::istringstream lines(text);
                for (std::string line; std::getline(lines, line);) {
                    const size_t colon = line.find(":\t");
                    if (colon == std::string::npos ||
                        line.find('\t', colon + 2) == std::string::npos)
                        continue;
                    if (line.find_first_not_of(" 0123456789abcdef") != colon) continue;
                    listing.lines.push_back(line);
                }
            }
        }
    }
    unlink(file.c_str());
    rmdir(folder.c_str());
    return listing;
}

std::string Squeeze(std::string text) {
    std::string out;
    for (char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool IsPrefix(uint8_t b) {
    return b == 0x26 || b == 0x2E || b == 0x36 || b == 0x3E || b == 0xF0 || b == 0xF2 || b == 0xF3;
}

// Checks one file; false when it is no 8086 code only or cannot be checked.
bool Check(const std::string& path, bool haveCodeSize, uint32_t codeSize) {
    bool readable = false;
    const std::vector<uint8_t> exe = ReadFile(path, readable);
    if (!readable || exe.size() < 28 || exe[0] != 'M' || exe[1] != 'Z') {
        std::fprintf(stderr, "%s: not an MZ executable\n", path.c_str());
        return false;
    }
    const uint32_t last = Word(exe, 2), pages = Word(exe, 4), header = Word(exe, 8) * 16;
    const uint32_t ss = Word(exe, 14), cs = Word(exe, 22);
    const uint32_t imageEnd = pages * 512 - (last ? 512 - last : 0);
    const uint32_t codeStart = cs * 16;
    uint32_t codeEnd = 0;
    std::string source;
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    const std::string map = (dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                 ? path
                                 : path.substr(0, dot)) +
                            ".map";
    uint32_t mapEnd = 0;
    if (haveCodeSize) {
        codeEnd = codeStart + codeSize;
        source = "--code-size";
    } else if (CodeEndFromMap(map, mapEnd)) {
        codeEnd = codeStart + mapEnd;
        source = map.substr(slash == std::string::npos ? 0 : slash + 1);
    } else if (ss > cs) {
        codeEnd = ss * 16;
        source = "the header's SS";
    } else {
        codeEnd = imageEnd - header;
        source = "the load image";
    }
    if (imageEnd > exe.size() || header + codeEnd > imageEnd || codeEnd <= codeStart) {
        std::fprintf(stderr, "%s: the code segment (%s) does not lie in the load image\n",
                     path.c_str(), source.c_str());
        return false;
    }
    const Listing listing = Disassemble(&exe[header + codeStart], codeEnd - codeStart);
    if (!listing.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), listing.error.c_str());
        return false;
    }
    std::string found;
    std::vector<uint8_t> carried;  // a prefix objdump shows on a line of its own
    long start = -1;
    for (const std::string& line : listing.lines) {
        const size_t colon = line.find(":\t");
        const size_t tab = line.find('\t', colon + 2);
        const long offset = std::strtol(line.c_str(), nullptr, 16);
        if (start < 0) start = offset;
        std::vector<uint8_t> bytes = carried;
        std::istringstream hex(line.substr(colon + 2, tab - colon - 2));
        for (std::string b; hex >> b;)
            bytes.push_back(uint8_t(std::strtoul(b.c_str(), nullptr, 16)));
        const std::string text = line.substr(tab + 1);
        bool prefixesOnly = true;
        for (uint8_t b : bytes) prefixesOnly = prefixesOnly && IsPrefix(b);
        if (prefixesOnly && text.find("(bad)") == std::string::npos) {
            carried = bytes;
            continue;
        }
        const char* what =
            sim::emulator::Lacks(sim::emulator::Processor::I8086, bytes.data(), bytes.size());
        if (!what && text.find("(bad)") != std::string::npos) what = "no instruction";
        if (what) {
            std::string code;
            for (uint8_t b : bytes) {
                char h[4];
                std::snprintf(h, sizeof h, "%02x ", b);
                code += h;
            }
            char row[256];
            std::snprintf(row, sizeof row, "  %04lX  %-20s %s  (%s)\n", start,
                          Squeeze(code).c_str(), Squeeze(text).c_str(), what);
            found += row;
        }
        carried.clear();
        start = -1;
    }
    if (!found.empty()) {
        std::fprintf(stderr, "%s: instructions the 8086 lacks (code to %04X by %s):\n%s",
                     path.c_str(), unsigned(codeEnd), source.c_str(), found.c_str());
        return false;
    }
    std::printf("%s: 8086 instructions only (%zu instructions, code to %04X by %s)\n", path.c_str(),
                listing.lines.size(), unsigned(codeEnd), source.c_str());
    return true;
}

int Usage(const char* why) {
    std::fprintf(stderr, "check_8086: %s\nusage: check_8086 [--code-size BYTES] FILE.EXE...\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int i = 1;
    bool haveCodeSize = false;
    uint32_t codeSize = 0;
    if (i < argc && std::strcmp(argv[i], "--code-size") == 0) {
        if (i + 1 >= argc) return Usage("--code-size needs a value");
        if (!ParseNumber(argv[i + 1], codeSize))
            return Usage("--code-size: not a number of bytes (decimal or 0x hex)");
        haveCodeSize = true;
        i += 2;
    }
    if (i >= argc) return Usage("no executable named");
    bool all = true;
    for (; i < argc; ++i) all = Check(argv[i], haveCodeSize, codeSize) && all;
    std::fflush(stdout);
    return all ? 0 : 1;
}
