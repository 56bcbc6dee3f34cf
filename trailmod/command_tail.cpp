#include "trailmod/command_tail.h"

#include "platform/dos_process.h"
#include "trailmod/program_segment.h"

namespace trailmod {
namespace {

constexpr uint16_t TailStart = 0x81;
constexpr uint16_t TailLast = 0xFF;

bool IsSeparator(uint8_t c) { return c == ' ' || c == '\t'; }
bool EndsTail(uint8_t c) { return c == '\r' || c == '\n'; }

}  // namespace

void SplitCommandTail(ArgumentWords& words) {
    uint16_t psp = ProgramSegmentPrefix();
    platform::process::WriteFarByte(psp, TailLast, '\r');

    uint16_t out = 0;
    words.text[out++] = '\0';
    words.start[0] = 0;
    words.count = 1;
    uint16_t at = TailStart;
    for (;;) {
        while (IsSeparator(platform::process::ReadFarByte(psp, at))) ++at;
        uint8_t c = platform::process::ReadFarByte(psp, at);
        if (EndsTail(c)) break;
        words.start[words.count++] = uint8_t(out);
        while (!IsSeparator(c) && !EndsTail(c)) {
            words.text[out++] = char(c);
            c = platform::process::ReadFarByte(psp, ++at);
        }
        words.text[out++] = '\0';
    }
}

}  // namespace trailmod
