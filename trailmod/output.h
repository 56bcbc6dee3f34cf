// All of the program's text goes to standard output one character at a time
// through DOS 02h, so it can be redirected; a line feed goes out as CR LF.
#pragma once

namespace trailmod {

void PrintText(const char* text);
// `text` and a line end.
void PrintLine(const char* text);

}  // namespace trailmod
