#include "trailmod/path_command.h"

namespace trailmod {

char pathCommand[PathCommandSize];

namespace {

constexpr uint16_t PrefixLength = 5;  // "PATH "
uint16_t length;                      // of the whole text
bool overflowed;

void Append(char c) {
    if (c == ';' && length == PrefixLength) return;  // would lead the list
    if (length + 1 >= PathCommandSize) {
        overflowed = true;
        return;
    }
    pathCommand[length++] = c;
    pathCommand[length] = '\0';
}

}  // namespace

void StartPathCommand() {
    const char* prefix = "PATH ";
    for (length = 0; prefix[length] != '\0'; ++length) pathCommand[length] = prefix[length];
    pathCommand[length] = '\0';
    overflowed = false;
}

void AppendToPathList(const char* text) {
    for (; *text != '\0'; ++text) Append(*text);
}

void CutAtLastSemicolon() {
    for (uint16_t i = length; i > PrefixLength; --i) {
        if (pathCommand[i - 1] == ';') {
            length = uint16_t(i - 1);
            pathCommand[length] = '\0';
            return;
        }
    }
}

void MarkEmptyListAsCleared() {
    if (length != PrefixLength) return;
    pathCommand[length++] = ';';
    pathCommand[length] = '\0';
}

const char* NewPathList() { return pathCommand + PrefixLength; }
bool PathCommandOverflowed() { return overflowed; }

}  // namespace trailmod
