// The new list goes into a command line that the interpreter parses: '<',
// '>' and '|' would redirect its output or start another program; a blank,
// tab, '=' or ',' ends the PATH value there and would silently cut the
// list; a control character would cut or garble the line.
#pragma once

namespace trailmod {

bool IsSafeInPathCommand(const char* list);

}  // namespace trailmod
