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
    const uint16_t last_page_bytes = Word(file, 0x02);
    const uint16_t pages = Word(file, 0x04);
    const uint16_t relocation_count = Word(file, 0x06);
    const uint16_t header_paragraphs = Word(file, 0x08);
    const uint16_t relocation_table = Word(file, 0x18);
    // The file's image size as the header gives it; bytes beyond it (an
    // overlay or debug data) are not loaded.
    const size_t image_bytes =
        pages == 0 ? 0 : size_t(pages) * 512 - (last_page_bytes ? 512 - last_page_bytes : 0);
    const size_t header_bytes = size_t(header_paragraphs) * 16;
    if (last_page_bytes >= 512 || image_bytes > file.size() || header_bytes > image_bytes) {
        error = "the MZ header's sizes do not match the file";
        return false;
    }
    if (size_t(relocation_table) + size_t(relocation_count) * 4 > header_bytes) {
        error = "the relocation table lies outside the header";
        return false;
    }
    executable.minimum_extra_paragraphs = Word(file, 0x0A);
    executable.maximum_extra_paragraphs = Word(file, 0x0C);
    executable.initial_ss = Word(file, 0x0E);
    executable.initial_sp = Word(file, 0x10);
    executable.initial_ip = Word(file, 0x14);
    executable.initial_cs = Word(file, 0x16);
    executable.load_module.assign(file.begin() + long(header_bytes),
                                  file.begin() + long(image_bytes));
    executable.relocations.clear();
    for (uint16_t i = 0; i < relocation_count; ++i) {
        const size_t at = relocation_table + size_t(i) * 4;
        executable.relocations.push_back({Word(file, at), Word(file, at + 2)});
    }
    return true;
}

}  // namespace sim::emulator
