// BIOS fixed-disk services, served by the running machine's disks, which
// take the program's registers as they are.
#include "platform/fixed_disk.h"

#include "sim/model/machine.h"

namespace platform::fixed_disk {

bool Call(Registers& registers) { return sim::RunningMachine().disks.Request(registers); }

}  // namespace platform::fixed_disk
