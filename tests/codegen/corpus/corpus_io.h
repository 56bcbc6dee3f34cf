// The corpus programs' one way out: a line of text and a 32-bit value in
// hexadecimal. The host build writes to standard output; the 8086 build
// writes each character through int 21h 02h, the test start-up's
// csmith_putchar, so that nothing but the program itself is compiled by ir86.
//
// The digits come from plain shifts, not a rotate, so that a program that
// ir86 refuses is refused for its own code and not for this one.
#pragma once
#include <stdint.h>

#if defined(__MSP430__)
extern "C" void csmith_putchar(char c);
#else
#include <stdio.h>
#endif

namespace corpus {

inline void PutChar(char c) {
#if defined(__MSP430__)
    csmith_putchar(c);
#else
    putchar(c);
#endif
}

inline void PutText(const char* text) {
    while (*text) PutChar(*text++);
}

inline void PutHex(uint32_t value) {
    for (uint8_t digit = 0; digit < 8; ++digit) {
        uint8_t nibble = uint8_t(value >> 28);
        PutChar(char(nibble < 10 ? '0' + nibble : 'A' + nibble - 10));
        value <<= 4;
    }
}

// The program's whole output: "NAME CHECKSUM\n".
inline void PrintChecksum(const char* name, uint32_t checksum) {
    PutText(name);
    PutChar(' ');
    PutHex(checksum);
    PutChar('\n');
}

}  // namespace corpus
