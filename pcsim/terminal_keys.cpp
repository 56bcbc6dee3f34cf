#include "pcsim/terminal_keys.h"

#include <curses.h>

namespace pcsim {

std::optional<sim::Key> TerminalKey(int code, bool isFunctionKey) {
    namespace k = sim::pc_key;
    if (isFunctionKey) {
        if (code >= KEY_F(1) && code <= KEY_F(10)) return k::Function(code - KEY_F(1) + 1);
        switch (code) {
            case KEY_UP:
                return k::Up;
            case KEY_DOWN:
                return k::Down;
            case KEY_LEFT:
                return k::Left;
            case KEY_RIGHT:
                return k::Right;
            case KEY_HOME:
                return k::Home;
            case KEY_END:
                return k::End;
            case KEY_IC:
                return k::Ins;
            case KEY_DC:
                return k::Del;
            case KEY_PPAGE:
                return k::PgUp;
            case KEY_NPAGE:
                return k::PgDn;
            case KEY_BACKSPACE:
                return k::Backspace;
            case KEY_ENTER:
                return k::Enter;
            default:
                return std::nullopt;
        }
    }
    switch (code) {
        case 0x03:
            return sim::Key::Break();  // Ctrl+C; the terminal is in raw mode
        case 0x0A:
        case 0x0D:
            return k::Enter;
        case 0x7F:
            return k::Backspace;
        default:
            if (code > 0 && code < 0x7F) return sim::Key::Ascii(uint8_t(code));
            return std::nullopt;
    }
}

}  // namespace pcsim
