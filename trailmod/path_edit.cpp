#include "trailmod/path_edit.h"

#include <stdint.h>

#include "trailmod/current_path.h"
#include "trailmod/interpreter_check.h"
#include "trailmod/list_safety.h"
#include "trailmod/messages.h"
#include "trailmod/output.h"
#include "trailmod/path_command.h"
#include "trailmod/path_list.h"
#include "trailmod/program_end.h"
#include "trailmod/shell_update.h"

namespace trailmod {
namespace {

void UpperCaseInPlace(char* text) {
    for (; *text != '\0'; ++text)
        if (*text >= 'a' && *text <= 'z') *text = char(*text - 'a' + 'A');
}

bool SameText(const char* a, const char* b) {
    uint16_t i = 0;
    for (; a[i] != '\0' && b[i] != '\0'; ++i)
        if (a[i] != b[i]) return false;
    return a[i] == b[i];
}

// Everything is checked before the interpreter sees the command; only
// after the call is the result line printed, and only when the interpreter
// is not known to have ignored it.
void HandOverAndReport() {
    MarkEmptyListAsCleared();
    if (PathCommandOverflowed()) RefuseTooLong();
    if (!IsSafeInPathCommand(NewPathList())) {
        PrintText(messages::InvalidCharacter);
        EndProgram(1);
    }
    UpdateShellPath(pathCommand);
    if (!InterpreterHoldsList(NewPathList())) {
        PrintText(messages::NotChanged);
        EndProgram(1);
    }
    PrintLine(pathCommand);
}

}  // namespace

void AddDirectory(char* dir) {
    AppendToPathList(currentPath);
    AppendToPathList(";");
    AppendToPathList(dir);
    HandOverAndReport();
}

void RemoveDirectory(char* dir) {
    UpperCaseInPlace(dir);
    uint16_t* pathElements = SplitPathList(currentPath);
    if (pathElements == nullptr) {
        PrintText(messages::NoPath);
        return;
    }
    for (uint16_t e = 0; pathElements[e] != NoElement; ++e) {
        const char* element = currentPath + pathElements[e];
        if (SameText(element, dir)) continue;
        AppendToPathList(element);
        AppendToPathList(";");
    }
    CutAtLastSemicolon();
    HandOverAndReport();
}

}  // namespace trailmod
