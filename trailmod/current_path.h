// The PATH value of the program's own environment, copied to the heap once
// per run. The environment is the copy DOS made of the parent's when the
// program started, so it shows the setting in force at that moment.
#pragma once

namespace trailmod {

// The heap copy; empty when PATH is absent or empty.
extern char* currentPath;

// Fills currentPath; ends the program with "not enough memory" when the
// heap cannot hold it.
char* ReadCurrentPath();

}  // namespace trailmod
