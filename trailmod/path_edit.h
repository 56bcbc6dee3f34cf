// The two edits of the PATH list. Each builds pathCommand from currentPath,
// hands it to the interpreter once and prints it as the result line.
#pragma once

namespace trailmod {

// Appends `dir` as given (case kept, no test whether it is already there).
void AddDirectory(char* dir);

// Upper-cases `dir` in place (a-z only) and drops every element of exactly
// that length and those bytes; elements keep their own case. With no PATH
// set it prints "No path is set ..." and hands nothing over.
void RemoveDirectory(char* dir);

}  // namespace trailmod
