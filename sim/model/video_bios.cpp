#include "sim/model/video_bios.h"

#include "sim/model/machine.h"

namespace sim {

void video_1002(Machine& machine, uint8_t row, uint8_t column) {
    machine.screen.SetCursor(row, column);
}

void video_1008(Machine& machine, uint8_t& character, uint8_t& attribute) {
    Cell cell = machine.screen.ReadCell();
    character = cell.character;
    attribute = cell.attribute;
}

void video_1009(Machine& machine, uint8_t character, uint8_t attribute, uint16_t count) {
    machine.screen.WriteCells(character, attribute, count);
}

}  // namespace sim
