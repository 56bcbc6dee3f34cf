// Keys of the user's terminal (as ncurses reports them) as PC keys.
#pragma once
#include <optional>

#include "sim/model/keyboard.h"

namespace pcsim {

// `code` is what get_wch gave: a character (`isFunctionKey` false) or a
// KEY_ code. Nothing for keys the PC has no equivalent of.
std::optional<sim::Key> TerminalKey(int code, bool isFunctionKey);

}  // namespace pcsim
