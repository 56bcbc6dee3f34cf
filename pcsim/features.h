// The features and programs pcsim is made of. To add a program, write its
// Program in a file of its own and list it in programs.cpp; to add options,
// write a Feature in a file of its own and list it in features.cpp.
#pragma once
#include <vector>

#include "pcsim/session.h"

namespace pcsim {

// Fresh features for one run, in the order their steps run.
std::vector<Feature> Features();
const std::vector<Program>& Programs();

Feature MachineFeature();       // drives, geometries, images, faults
Feature BatchFeature();         // keys, screen and trace files
Feature DosFeature();           // interpreter environment, session file, memory block, int 2Eh
Feature ClockPrinterFeature();  // DOS date and time, printer file
Feature EmulatorFeature();      // the emulated CPU of run FILE.EXE: instruction bound and count

Program PhysfmtProgram();
Program TrailmodProgram();
Program RunExeProgram();  // a DOS executable on the emulated CPU
Program FormsProgram();

}  // namespace pcsim
