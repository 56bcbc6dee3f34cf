#include "sim/model/dos_keyboard_input.h"

#include "sim/model/dos_console.h"
#include "sim/model/machine.h"

namespace sim {

uint8_t dos_2101(Machine& machine) {
    const uint8_t character = DosReadByte(machine);
    dos_2102(machine, character);
    return character;
}

void dos_210a(Machine& machine, uint8_t* buffer) {
    const uint8_t size = buffer[0];
    if (size == 0) return;
    const uint8_t start_column = machine.screen.CursorColumn();
    uint8_t count = 0;
    for (;;) {
        const uint8_t character = DosReadByte(machine);
        switch (character) {
        case 0x00:
            DosReadByte(machine);  // the scan code: no editing key is served
            break;
        case 0x0D:
            buffer[2 + count] = 0x0D;
            buffer[1] = count;
            dos_2102(machine, 0x0D);
            return;
        case 0x08:
            if (count > 0) {
                --count;
                for (uint8_t c : {uint8_t(0x08), uint8_t(' '), uint8_t(0x08)}) dos_2102(machine, c);
            }
            break;
        case 0x1B:
            count = 0;
            for (uint8_t c : {uint8_t('\\'), uint8_t(0x0D), uint8_t(0x0A)}) dos_2102(machine, c);
            while (machine.screen.CursorColumn() < start_column) dos_2102(machine, ' ');
            break;
        default:
            if (count + 1 < size) {
                buffer[2 + count++] = character;
                dos_2102(machine, character);
            } else {
                dos_2102(machine, 0x07);
            }
            break;
        }
    }
}

uint8_t dos_210b(Machine& machine) {
    DosCheckBreak(machine);
    return (machine.dos_console.scan_pending || machine.keyboard.Peek()) ? 0xFF : 0x00;
}

}  // namespace sim
