#include "trailmod/main_flow.h"

#include "trailmod/current_path.h"
#include "trailmod/messages.h"
#include "trailmod/output.h"
#include "trailmod/path_edit.h"
#include "trailmod/program_end.h"

namespace trailmod {

void ShowUsage() {
    PrintText(messages::Usage);
    EndProgram(1);
}

void RunMainFlow(ArgumentWords& words) {
    if (words.count != 2) ShowUsage();
    ReadCurrentPath();
    char* word = words.Word(1);
    if (word[0] == '+')
        AddDirectory(word + 1);
    else if (word[0] == '-')
        RemoveDirectory(word + 1);
    else
        ShowUsage();
}

}  // namespace trailmod
