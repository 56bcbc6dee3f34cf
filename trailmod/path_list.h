// A search-path list cut into its elements: the texts between semicolons,
// blanks kept, and empty elements where two semicolons meet or a semicolon
// leads or trails.
#pragma once
#include <stdint.h>

namespace trailmod {

// Marks the end of pathElements.
inline constexpr uint16_t NoElement = 0xFFFF;

// Cuts `text` in place (each semicolon becomes a NUL) and returns the heap
// array pathElements: the offset in `text` of each element in list order,
// then NoElement. Null for an empty text. Ends the program with "not
// enough memory" when the heap cannot hold the array.
uint16_t* SplitPathList(char* text);

}  // namespace trailmod
