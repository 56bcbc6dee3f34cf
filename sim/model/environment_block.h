// The DOS environment block: NUL-terminated NAME=VALUE entries from offset 0
// of its segment, ended by an empty entry. A program's copy (DOS 3 and
// later) goes on with a word count of 1 and the program's path, NUL-ended.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "sim/model/conventional_memory.h"

namespace sim {

// Why `entry` cannot stand in an environment (no '=', nothing before it, a
// control character, which DOS would take as the end of the entry or a
// reader of a saved environment as the end of a line); empty when it can.
std::string EntryFault(const std::string& entry);

// Bytes of the entries as laid out, with the closing empty entry.
std::vector<uint8_t> EnvironmentBytes(const std::vector<std::string>& entries);

// The entries of the block at `segment`, read up to the empty entry or
// `capacity` bytes, whichever comes first.
std::vector<std::string> ReadEnvironment(const ConventionalMemory& memory, uint16_t segment,
                                         uint16_t capacity);

// The value of the first entry that begins with `name` and '='; false when
// there is none.
bool FindEntry(const std::vector<std::string>& entries, const std::string& name,
               std::string& value);

}  // namespace sim
