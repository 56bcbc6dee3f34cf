// A DOS executable in the MZ format: its header, its load module and its
// relocation table, as the DOS loader reads them.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

namespace sim::emulator {

struct MzRelocation {
    uint16_t offset;
    uint16_t segment;  // from the load segment
};

struct MzExecutable {
    uint16_t minimumExtraParagraphs = 0;  // beyond the load module
    uint16_t maximumExtraParagraphs = 0;
    uint16_t initialSs = 0;  // from the load segment
    uint16_t initialSp = 0;
    uint16_t initialIp = 0;
    uint16_t initialCs = 0;  // from the load segment
    std::vector<uint8_t> loadModule;
    std::vector<MzRelocation> relocations;

    // The load module as DOS sizes the block for it: the header's whole
    // 512-byte pages less the header, whatever the last page's byte count
    // says (so up to 31 paragraphs more than the module). In 32 bits: a
    // header may describe up to 32 MB.
    uint32_t pageParagraphs = 0;
    uint32_t LoadParagraphs() const { return pageParagraphs; }
};

// Reads an executable from the bytes of its file; false, with `error`, when
// they are not a well-formed MZ file.
bool ParseMzExecutable(const std::vector<uint8_t>& file, MzExecutable& executable,
                       std::string& error);

}  // namespace sim::emulator
