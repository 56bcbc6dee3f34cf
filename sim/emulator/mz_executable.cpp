#include "sim/emulator/mz_executable.h"

namespace sim::emulator {
namespace {

uint16_t Word(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

bool ParseMzExecutable(const std::vector<uint8_t>& file, MzExecutable& executable,
                       std::string& error) {
    if (file.size() < 0x1C || Word(file, 0) != 0x5A4D) {
        error = "not an MZ executable";
        return false;
    }
    const uint16_t lastPageBytes = Word(file, 0x02);
    const uint16_t pages = Word(file, 0x04);
    const uint16_t relocationCount = Word(file, 0x06);
    const uint16_t headerParagraphs = Word(file, 0x08);
    const uint16_t relocationTable = Word(file, 0x18);
    // The file's image size as the header gives it; bytes beyond it (an
    // overlay or debug data) are not loaded.
    const size_t imageBytes =
        pages == 0 ? 0 : size_t(pages) * 512 - (lastPageBytes ? 512 - lastPageBytes : 0);
    const size_t headerBytes = size_t(headerParagraphs) * 16;
    if (lastPageBytes >= 512 || imageBytes > file.size() || headerBytes > imageBytes) {
        error = "the MZ header's sizes do not match the file";
        return false;
    }
    if (size_t(relocationTable) + size_t(relocationCount) * 4 > headerBytes) {
        error = "the relocation table lies outside the header";
        return false;
    }
    executable.minimumExtraParagraphs = Word(file, 0x0A);
    executable.maximumExtraParagraphs = Word(file, 0x0C);
    executable.initialSs = Word(file, 0x0E);
    executable.initialSp = Word(file, 0x10);
    executable.initialIp = Word(file, 0x14);
    executable.initialCs = Word(file, 0x16);
    executable.pageParagraphs = pages == 0 ? 0 : uint32_t(pages) * 32 - headerParagraphs;
    executable.loadModule.assign(file.begin() + long(headerBytes), file.begin() + long(imageBytes));
    executable.relocations.clear();
    for (uint16_t i = 0; i < relocationCount; ++i) {
        const size_t at = relocationTable + size_t(i) * 4;
        executable.relocations.push_back({Word(file, at), Word(file, at + 2)});
    }
    return true;
}

}  // namespace sim::emulator
