// BIOS fixed-disk services, served by the running machine's disks.
#include "platform/fixed_disk.h"

#include "sim/model/machine.h"

namespace platform::fixed_disk {

bool Call(Registers& registers) {
    sim::DiskRegisters r;
    r.ah = registers.ah;
    r.al = registers.al;
    r.ch = registers.ch;
    r.cl = registers.cl;
    r.dh = registers.dh;
    r.dl = registers.dl;
    r.esBx = registers.esBx;
    bool carry = sim::RunningMachine().disks.Request(r);
    registers.ah = r.ah;
    registers.ch = r.ch;
    registers.cl = r.cl;
    registers.dh = r.dh;
    registers.dl = r.dl;
    return carry;
}

}  // namespace platform::fixed_disk
