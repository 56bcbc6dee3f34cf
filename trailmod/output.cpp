#include "trailmod/output.h"

#include "platform/dos_console.h"

namespace trailmod {

void PrintText(const char* text) {
    for (; *text != '\0'; ++text) {
        if (*text == '\n') platform::console::WriteChar('\r');
        platform::console::WriteChar(uint8_t(*text));
    }
}

void PrintLine(const char* text) {
    PrintText(text);
    PrintText("\n");
}

}  // namespace trailmod
