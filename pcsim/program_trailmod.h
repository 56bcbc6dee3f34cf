// The host build of TRAILMOD as pcsim loads it, for tests that load it the
// same way without going through pcsim's command line.
#pragma once
#include "sim/model/dos.h"

namespace pcsim {

// A small code segment and a data segment that holds the texts, the command
// areas and the initial stack.
sim::ProgramImage TrailmodImage();

}  // namespace pcsim
