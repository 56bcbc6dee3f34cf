#include "sim/pcsim/features.h"

namespace pcsim {

const std::vector<Program>& Programs() {
    static const std::vector<Program> programs = {
        PhysfmtProgram(),
        FormsProgram(),
        TrailmodProgram(),
        RunExeProgram(),
    };
    return programs;
}

}  // namespace pcsim
