#include "sim/pcsim/terminal_keys.h"

#include <curses.h>

namespace pcsim {

std::optional<sim::Key> TerminalKey(int code, bool is_function_key) {
    if (is_function_key) {
        if (code >= KEY_F(1) && code <= KEY_F(10)) return sim::Key::Extended(uint8_t(0x3B + code - KEY_F(1)));
        switch (code) {
        case KEY_UP: return sim::Key::Extended(0x48);
        case KEY_DOWN: return sim::Key::Extended(0x50);
        case KEY_LEFT: return sim::Key::Extended(0x4B);
        case KEY_RIGHT: return sim::Key::Extended(0x4D);
        case KEY_HOME: return sim::Key::Extended(0x47);
        case KEY_END: return sim::Key::Extended(0x4F);
        case KEY_IC: return sim::Key::Extended(0x52);
        case KEY_DC: return sim::Key::Extended(0x53);
        case KEY_PPAGE: return sim::Key::Extended(0x49);
        case KEY_NPAGE: return sim::Key::Extended(0x51);
        case KEY_BACKSPACE: return sim::Key::Ascii(0x08);
        case KEY_ENTER: return sim::Key::Ascii(0x0D);
        default: return std::nullopt;
        }
    }
    switch (code) {
    case 0x03: return sim::Key::Break();  // Ctrl+C; the terminal is in raw mode
    case 0x0A:
    case 0x0D: return sim::Key::Ascii(0x0D);
    case 0x7F: return sim::Key::Ascii(0x08);
    default:
        if (code > 0 && code < 0x7F) return sim::Key::Ascii(uint8_t(code));
        return std::nullopt;
    }
}

}  // namespace pcsim
