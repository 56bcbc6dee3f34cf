// The BIOS video services (int 10h) on display page 0, one handler per
// function, for the host platform and register-level adapters.
#pragma once
#include <stdint.h>

namespace sim {

struct Machine;

void video_1002(Machine& machine, uint8_t row, uint8_t column);
void video_1008(Machine& machine, uint8_t& character, uint8_t& attribute);
void video_1009(Machine& machine, uint8_t character, uint8_t attribute, uint16_t count);

}  // namespace sim
