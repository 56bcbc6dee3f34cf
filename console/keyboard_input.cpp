#include "console/keyboard_input.h"

#include "platform/dos_console.h"

namespace console {

void ReadKeyEcho(uint8_t& character) { character = platform::console::ReadKeyEcho(); }

void KeyWaiting(uint8_t& flag) { flag = platform::console::KeyStatus() != 0 ? 1 : 0; }

void ReadLine(char* buffer, const uint8_t& size, uint8_t& count) {
    // DOS returns at once for size 0 and leaves the count byte as it was,
    // which would hand whatever the buffer held on as a count.
    count = 0;
    if (size != 0) {
        buffer[0] = static_cast<char>(size);
        platform::console::ReadLine(reinterpret_cast<uint8_t*>(buffer));
        count = static_cast<uint8_t>(buffer[1]);
    }
    buffer[0] = ' ';
    buffer[1] = ' ';
}

}  // namespace console
