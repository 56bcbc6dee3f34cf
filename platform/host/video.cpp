// BIOS video services, served by the running machine's text page.
#include "platform/video.h"

#include "sim/model/machine.h"
#include "sim/model/video_bios.h"

namespace platform::video {

void SetCursor(uint8_t row, uint8_t column) { sim::video_1002(sim::RunningMachine(), row, column); }

void ReadCell(uint8_t& character, uint8_t& attribute) {
    sim::video_1008(sim::RunningMachine(), character, attribute);
}

void WriteCells(uint8_t character, uint8_t attribute, uint16_t count) {
    sim::video_1009(sim::RunningMachine(), character, attribute, count);
}

}  // namespace platform::video
