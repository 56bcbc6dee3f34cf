#include "console/character_io.h"

#include "platform/dos_console.h"

namespace console {

void ReadKey(uint8_t& character) { character = platform::console::ReadKeyNoEcho(); }

void WriteChar(const uint8_t& character) { platform::console::WriteChar(character); }

}  // namespace console
