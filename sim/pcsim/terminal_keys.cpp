#include "sim/pcsim/terminal_keys.h"

#include <curses.h>

namespace pcsim {

std::optional<sim::Key> TerminalKey(int code, bool is_function_key) {
    namespace k = sim::pc_key;
    if (is_function_key) {
        if (code >= KEY_F(1) && code <= KEY_F(10)) return k::Function(code - KEY_F(1) + 1);
        switch (code) {
            case KEY_UP:
                return k::kUp;
            case KEY_DOWN:
                return k::kDown;
            case KEY_LEFT:
                return k::kLeft;
            case KEY_RIGHT:
                return k::kRight;
            case KEY_HOME:
                return k::kHome;
            case KEY_END:
                return k::kEnd;
            case KEY_IC:
                return k::kIns;
            case KEY_DC:
                return k::kDel;
            case KEY_PPAGE:
                return k::kPgUp;
            case KEY_NPAGE:
                return k::kPgDn;
            case KEY_BACKSPACE:
                return k::kBackspace;
            case KEY_ENTER:
                return k::kEnter;
            default:
                return std::nullopt;
        }
    }
    switch (code) {
        case 0x03:
            return sim::Key::Break();  // Ctrl+C; the terminal is in raw mode
        case 0x0A:
        case 0x0D:
            return k::kEnter;
        case 0x7F:
            return k::kBackspace;
        default:
            if (code > 0 && code < 0x7F) return sim::Key::Ascii(uint8_t(code));
            return std::nullopt;
    }
}

}  // namespace pcsim
