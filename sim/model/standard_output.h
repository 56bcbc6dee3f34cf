// DOS standard output (handle 1), where 02h, 09h and the interpreter's own
// output go. It starts as the console; a front end or a test redirects it,
// as "> FILE" at the prompt would, and then every byte written to it is kept
// in `captured` exactly as written.
#pragma once
#include <stdint.h>

#include <functional>
#include <string>

namespace sim {

struct StandardOutput {
    bool redirected = false;
    std::string captured;
    // Where the bytes go while not redirected; the machine points it at its console.
    std::function<void(uint8_t)> console;

    void Write(uint8_t character) {
        if (redirected)
            captured += char(character);
        else if (console)
            console(character);
    }
    void Write(const std::string& text) {
        for (char c : text) Write(uint8_t(c));
    }
};

}  // namespace sim
