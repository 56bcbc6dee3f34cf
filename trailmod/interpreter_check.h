// Whether the command interpreter really took the new list. Interpreters
// that do not serve int 2Eh (FreeDOS's, DOSBox's shell) return at once and
// change nothing. When the program's parent is the primary interpreter (its
// own parent, the one that serves int 2Eh) and its PSP names its
// environment, that environment's first PATH entry tells.
#pragma once

namespace trailmod {

// False only when the parent's PATH is known and differs from `list`
// without regard to case; for the cleared list ";", when it is still set.
bool InterpreterHoldsList(const char* list);

}  // namespace trailmod
