#include "sim/pcsim/terminal.h"

namespace pcsim {

bool RunInTerminal(Session&, const std::function<void()>&, sim::RunOutcome&, std::string& error) {
    error = "the terminal mode is not ready; use --keys";
    return false;
}

}  // namespace pcsim
