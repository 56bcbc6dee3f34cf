// Running a program full-screen in the user's terminal (ncurses): the page
// with its colours and CP437 glyphs, real keys as PC keys, and a line below
// the page with the disk activity.
#pragma once
#include <functional>
#include <string>

#include "sim/pcsim/session.h"

namespace pcsim {

// False (with a message) when the terminal cannot show the page; the
// program has not been started then.
bool RunInTerminal(Session& session, const std::function<void()>& entry, sim::RunOutcome& outcome,
                   std::string& error);

}  // namespace pcsim
