// The standard printer (DOS 05h): every byte sent to it is kept in order, so
// that a test or the front end can read back what was printed.
#pragma once
#include <stdint.h>

#include <vector>

namespace sim {

struct Machine;

struct Printer {
    std::vector<uint8_t> printed;
};

// 05h: one byte (DL) to the printer; DOS looks for the break key first.
void dos_2105(Machine& machine, uint8_t character);

}  // namespace sim
