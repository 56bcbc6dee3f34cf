// The path utility's program entry: the DOS startup (or the simulated PC)
// calls it once; it ends the program itself through DOS with its exit code.
#pragma once

namespace trailmod {
[[noreturn]] void ProgramEntry();
}
