// The form demonstration: every field of the console library on one screen,
// to be tried as an operator would. It takes no arguments and ignores any.
#include "forms/program_entry.h"
#include "pcsim/features.h"

namespace pcsim {

Program FormsProgram() {
    return Program{
        "forms",
        "forms",
        "a demonstration form of the console library's display and entry fields",
        [](Session&, std::string&) -> std::function<void()> {
            return [] {
                forms::ProgramEntry();
            };
        },
    };
}

}  // namespace pcsim
