#include "sim/model/environment_block.h"

namespace sim {

std::string EntryFault(const std::string& entry) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) return "is not NAME=VALUE";
    if (equals == 0) return "has no name before its '='";
    for (char c : entry)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "holds a control character";
    return {};
}

std::vector<uint8_t> EnvironmentBytes(const std::vector<std::string>& entries) {
    std::vector<uint8_t> bytes;
    for (const std::string& entry : entries) {
        bytes.insert(bytes.end(), entry.begin(), entry.end());
        bytes.push_back(0);
    }
    // An empty block still needs its one empty entry; a filled one ends with
    // a second NUL behind the last entry's own.
    bytes.push_back(0);
    return bytes;
}

std::vector<std::string> ReadEnvironment(const ConventionalMemory& memory, uint16_t segment,
                                         uint16_t capacity) {
    std::vector<std::string> entries;
    uint16_t at = 0;
    while (at < capacity && memory.Byte(segment, at) != 0) {
        std::string entry;
        while (at < capacity && memory.Byte(segment, at) != 0)
            entry += char(memory.Byte(segment, at++));
        ++at;
        entries.push_back(entry);
    }
    return entries;
}

bool FindEntry(const std::vector<std::string>& entries, const std::string& name,
               std::string& value) {
    std::string prefix = name + "=";
    for (const std::string& entry : entries) {
        if (entry.compare(0, prefix.size(), prefix) == 0) {
            value = entry.substr(prefix.size());
            return true;
        }
    }
    return false;
}

}  // namespace sim
