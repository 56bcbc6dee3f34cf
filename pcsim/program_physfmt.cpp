// The formatter. It takes no arguments; any given are left to it, as DOS
// would leave a command tail, and it ignores them.
#include "pcsim/features.h"
#include "physfmt/procedure/program_entry.h"

namespace pcsim {

Program PhysfmtProgram() {
    return Program{
        "physfmt",
        "physfmt",
        "the low-level formatter",
        [](Session&, std::string&) -> std::function<void()> {
            return [] {
                physfmt::ProgramEntry();
            };
        },
    };
}

}  // namespace pcsim
