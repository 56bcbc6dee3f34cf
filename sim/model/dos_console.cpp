#include "sim/model/dos_console.h"

#include "sim/model/machine.h"

namespace sim {

void DosBreak(Machine& machine) {
    for (uint8_t c : {uint8_t('^'), uint8_t('C'), uint8_t(0x0D), uint8_t(0x0A)})
        machine.console.Put(machine.screen, c);
    EndProgram(machine, RunEnd::Break, 0);
}

void DosCheckBreak(Machine& machine) {
    if (machine.keyboard.TakeBreakIfNext()) DosBreak(machine);
}

uint8_t DosReadByte(Machine& machine) {
    DosConsoleState& state = machine.dosConsole;
    if (state.scanPending) {
        state.scanPending = false;
        return state.pendingScan;
    }
    std::optional<Key> key = machine.keyboard.Take();
    if (!key)
        EndProgram(machine, RunEnd::KeysUsedUp, 0, "the program waits for a key and none is left");
    switch (key->kind) {
        case Key::Kind::Break:
            DosBreak(machine);
        case Key::Kind::Extended:
            state.scanPending = true;
            state.pendingScan = key->code;
            return 0x00;
        case Key::Kind::Ascii:
            break;
    }
    return key->code;
}

void dos_2102(Machine& machine, uint8_t character) {
    DosCheckBreak(machine);
    machine.dos.standardOutput.Write(character);
}

uint8_t dos_2108(Machine& machine) { return DosReadByte(machine); }

void dos_2109(Machine& machine, const uint8_t* text, size_t limit) {
    for (size_t i = 0; i < limit && text[i] != '$'; ++i) {
        DosCheckBreak(machine);
        machine.dos.standardOutput.Write(text[i]);
    }
}

}  // namespace sim
