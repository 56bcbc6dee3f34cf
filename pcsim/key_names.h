// The key list of --keys: comma-separated items, each one printable ASCII
// character (21h-7Eh) or a key name written exactly so: Enter, Space, Esc,
// Backspace, Tab, Up, Down, Left, Right, Home, End, Ins, Del, PgUp, PgDn,
// F1 to F10, Break, Comma.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sim/model/keyboard.h"

namespace pcsim {

// Returns an error text (empty item, unknown name), empty when all are keys.
std::string ParseKeyList(std::string_view list, std::vector<sim::Key>& keys);

}  // namespace pcsim
