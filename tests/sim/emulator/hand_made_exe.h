// DOS executables made byte by byte for the emulator's tests: `code` at
// CS:0000 of the load module, padded with NOPs, the stack segment right
// behind it with SP at 100h (a 256-byte start-up stack as the header's
// minimum allocation), and the relocation entries in the header.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <utility>
#include <vector>

namespace exe_test {

struct HandMadeExe {
    std::vector<uint8_t> code;
    // (offset, segment from the load segment) of each word to relocate.
    std::vector<std::pair<uint16_t, uint16_t>> relocations;
    size_t moduleBytes = 0;  // the load module's size, at least the code's
    uint16_t minimumExtraParagraphs = 0x10;
};

inline std::vector<uint8_t> Bytes(const HandMadeExe& exe) {
    const size_t headerBytes = (0x1C + 4 * exe.relocations.size() + 15) / 16 * 16;
    std::vector<uint8_t> file(headerBytes, 0);
    auto put = [&file](size_t at, uint16_t v) {
        file[at] = uint8_t(v);
        file[at + 1] = uint8_t(v >> 8);
    };
    file.insert(file.end(), exe.code.begin(), exe.code.end());
    while (file.size() < headerBytes + exe.moduleBytes || file.size() % 16) file.push_back(0x90);
    const size_t moduleParagraphs = (file.size() - headerBytes) / 16;
    put(0x00, 0x5A4D);
    put(0x02, uint16_t(file.size() % 512));
    put(0x04, uint16_t((file.size() + 511) / 512));
    put(0x06, uint16_t(exe.relocations.size()));
    put(0x08, uint16_t(headerBytes / 16));
    put(0x0A, exe.minimumExtraParagraphs);
    put(0x0C, 0xFFFF);
    put(0x0E, uint16_t(moduleParagraphs));
    put(0x10, 0x100);
    put(0x18, 0x1C);
    for (size_t i = 0; i < exe.relocations.size(); ++i) {
        put(0x1C + 4 * i, exe.relocations[i].first);
        put(0x1E + 4 * i, exe.relocations[i].second);
    }
    return file;
}

}  // namespace exe_test
