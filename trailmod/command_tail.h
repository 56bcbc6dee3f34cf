// The words of the command tail that DOS stores in the program segment
// prefix from offset 81h. The scan for the tail's end does not trust the
// length byte at 80h: it stops at the first CR or LF, and CR is stored at
// FFh first so that the scan ends within the prefix. Runs of blanks and
// tabs separate words; there is no quoting.
#pragma once
#include <stdint.h>

namespace trailmod {

struct ArgumentWords {
    // At most 126 characters of tail: 63 words, and slot 0 for the program name.
    static constexpr int16_t Slots = 64;
    char text[128];        // the words, NUL-ended; text[0] is the empty program name
    uint8_t start[Slots];  // where each word begins in text: a byte, not a pointer,
                           // since the array lives on the program's 1 KB stack
    int16_t count;         // the program-name slot included

    char* Word(int16_t index) { return &text[start[index]]; }
};

void SplitCommandTail(ArgumentWords& words);

}  // namespace trailmod
