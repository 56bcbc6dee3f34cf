// DOS executables made byte by byte for the emulator's tests: `code` at
// CS:0000 of the load module, padded with NOPs, the stack segment right
// behind it with SP at 100h (a 256-byte start-up stack as the header's
// minimum allocation), and the relocation entries in the header.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <initializer_list>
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

// The executable of `code` alone, with `relocations`.
inline std::vector<uint8_t> Bytes(std::vector<uint8_t> code,
                                  std::vector<std::pair<uint16_t, uint16_t>> relocations = {}) {
    HandMadeExe exe;
    exe.code = std::move(code);
    exe.relocations = std::move(relocations);
    return Bytes(exe);
}

// Machine code for such a program, in pieces joined in order.
inline std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> code;
    for (const auto& part : parts) code.insert(code.end(), part.begin(), part.end());
    return code;
}

// mov ax, segment; mov <ds or es>, ax; mov <dx, si or bx>, offset
inline std::vector<uint8_t> Point(uint8_t segmentRegister, uint16_t segment, uint8_t offsetRegister,
                                  uint16_t offset) {
    return {0xB8,           uint8_t(segment), uint8_t(segment >> 8), 0x8E, segmentRegister,
            offsetRegister, uint8_t(offset),  uint8_t(offset >> 8)};
}

// mov ax, 4C00h; int 21h
inline const std::vector<uint8_t> Exit = {0xB8, 0x00, 0x4C, 0xCD, 0x21};

}  // namespace exe_test
