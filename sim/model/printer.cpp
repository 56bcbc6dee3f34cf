#include "sim/model/printer.h"

#include "sim/model/dos_console.h"
#include "sim/model/machine.h"

namespace sim {

void dos_2105(Machine& machine, uint8_t character) {
    DosCheckBreak(machine);
    machine.printer.printed.push_back(character);
}

}  // namespace sim
