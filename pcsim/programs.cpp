#include "pcsim/features.h"

namespace pcsim {

const std::vector<Program>& Programs() {
    static const std::vector<Program> Programs = {
        PhysfmtProgram(),
        FormsProgram(),
        TrailmodProgram(),
        RunExeProgram(),
    };
    return Programs;
}

}  // namespace pcsim
