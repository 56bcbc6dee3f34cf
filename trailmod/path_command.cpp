#include "trailmod/path_command.h"

namespace trailmod {

char PathCommand[kPathCommandSize];

namespace {

constexpr uint16_t kPrefixLength = 5;  // "PATH "
uint16_t length;                       // of the whole text
bool overflowed;

void Append(char c) {
    if (c == ';' && length == kPrefixLength) return;  // would lead the list
    if (length + 1 >= kPathCommandSize) {
        overflowed = true;
        return;
    }
    PathCommand[length++] = c;
    PathCommand[length] = '\0';
}

}  // namespace

void StartPathCommand() {
    const char* prefix = "PATH ";
    for (length = 0; prefix[length] != '\0'; ++length) PathCommand[length] = prefix[length];
    PathCommand[length] = '\0';
    overflowed = false;
}

void AppendToPathList(const char* text) {
    for (; *text != '\0'; ++text) Append(*text);
}

void CutAtLastSemicolon() {
    for (uint16_t i = length; i > kPrefixLength; --i) {
        if (PathCommand[i - 1] == ';') {
            length = uint16_t(i - 1);
            PathCommand[length] = '\0';
            return;
        }
    }
}

void MarkEmptyListAsCleared() {
    if (length != kPrefixLength) return;
    PathCommand[length++] = ';';
    PathCommand[length] = '\0';
}

const char* NewPathList() { return PathCommand + kPrefixLength; }
bool PathCommandOverflowed() { return overflowed; }

}  // namespace trailmod
