// The form demonstration's program entry: the DOS startup (or the simulated
// PC) calls it once; when it returns, the program ends with return code 0.
#pragma once

namespace forms {
void ProgramEntry();
}
