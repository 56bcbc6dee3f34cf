// Running a program full-screen in the user's terminal (ncurses): the page
// with its colours and CP437 glyphs, real keys as PC keys, and a line below
// the page with the disk activity.
#pragma once
#include <functional>
#include <string>

#include "pcsim/session.h"

namespace pcsim {

// Whether pcsim's standard input and output are a terminal.
bool HaveTerminal();

// False (with a message) when there is no terminal or it is too small for
// the page; asked before anything is touched, so that such a run is refused
// without effects.
bool TerminalCanShowThePage(std::string& error);

// While the terminal is too small for the page, no key reaches the program
// (keys typed then are dropped: the user cannot see what they answer), and
// the page is drawn whole again once it fits.
// False (with a message) when the terminal cannot show the page; the
// program has not been started then.
bool RunInTerminal(Session& session, const std::function<void()>& entry, sim::RunOutcome& outcome,
                   std::string& error);

}  // namespace pcsim
