// pathCommand: "PATH " and the new list, built by appending. It is the
// command handed to the interpreter and the printed result line.
//
// The interpreter reads a value that starts with ';' as "clear the path",
// so the list never starts with one: semicolons that would lead the list
// (empty elements at its start) are left out as they are appended. Appends
// stop at the area's end and note the overflow instead of writing past it.
#pragma once
#include <stdint.h>

namespace trailmod {

inline constexpr uint16_t PathCommandSize = 200;
extern char pathCommand[PathCommandSize];

// "PATH " with an empty list.
void StartPathCommand();
void AppendToPathList(const char* text);
// Cuts the list at its last semicolon, if it holds one.
void CutAtLastSemicolon();
// An empty list becomes ";", the interpreter's "clear the path": "PATH "
// alone would only make it show the path. A list with elements stays as it is.
void MarkEmptyListAsCleared();

const char* NewPathList();
bool PathCommandOverflowed();

}  // namespace trailmod
