#include "sim/model/dos_keyboard_input.h"

#include "sim/model/dos_console.h"
#include "sim/model/machine.h"

namespace sim {

uint8_t dos_2101(Machine& machine) {
    const uint8_t character = DosReadByte(machine);
    dos_2102(machine, character);
    return character;
}

namespace {

// Echo of a line character: a control character other than TAB shows as '^'
// and its letter, as DOS shows it.
void EchoLineCharacter(Machine& machine, uint8_t character) {
    if (character < 0x20 && character != 0x09) {
        dos_2102(machine, '^');
        dos_2102(machine, static_cast<uint8_t>(character + '@'));
    } else {
        dos_2102(machine, character);
    }
}

void EraseCell(Machine& machine) {
    for (uint8_t c : {uint8_t(0x08), uint8_t(' '), uint8_t(0x08)}) dos_2102(machine, c);
}

}  // namespace

void dos_210a(Machine& machine, uint8_t* buffer) {
    const uint8_t size = buffer[0];
    if (size == 0) return;
    const uint8_t startColumn = machine.screen.CursorColumn();
    // Where each stored character's echo began, so that Backspace takes back
    // all of it: two cells for ^X, up to eight for a TAB.
    uint8_t echoColumn[256];
    uint8_t count = 0;
    for (;;) {
        const uint8_t character = DosReadByte(machine);
        switch (character) {
            case 0x00:
                DosReadByte(machine);  // the scan code: no editing key is served
                break;
            case 0x03:
                DosBreak(machine);
            case 0x06:  // Ctrl-F and LF are not stored
            case 0x0A:
                break;
            case 0x0D:
                buffer[2 + count] = 0x0D;
                buffer[1] = count;
                dos_2102(machine, 0x0D);
                return;
            case 0x08:
            case 0x7F:
                if (count > 0) {
                    --count;
                    const uint8_t column = machine.screen.CursorColumn();
                    const int cells = column > echoColumn[count] ? column - echoColumn[count] : 1;
                    for (int i = 0; i < cells; ++i) EraseCell(machine);
                }
                break;
            case 0x1B:
                count = 0;
                for (uint8_t c : {uint8_t('\\'), uint8_t(0x0D), uint8_t(0x0A)})
                    dos_2102(machine, c);
                while (machine.screen.CursorColumn() < startColumn) dos_2102(machine, ' ');
                break;
            default:
                if (count + 1 < size) {
                    echoColumn[count] = machine.screen.CursorColumn();
                    buffer[2 + count++] = character;
                    EchoLineCharacter(machine, character);
                } else {
                    dos_2102(machine, 0x07);
                }
                break;
        }
    }
}

uint8_t dos_210b(Machine& machine) {
    DosCheckBreak(machine);
    return (machine.dosConsole.scanPending || machine.keyboard.Peek()) ? 0xFF : 0x00;
}

}  // namespace sim
