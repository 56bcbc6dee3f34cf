#include "sim/pcsim/features.h"

namespace pcsim {

const std::vector<Program>& Programs() {
    static const std::vector<Program> programs = {
        PhysfmtProgram(),
    };
    return programs;
}

}  // namespace pcsim
