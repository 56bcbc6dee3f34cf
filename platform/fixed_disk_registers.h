// The registers of one BIOS fixed-disk request (int 13h), as the BIOS names
// them: what the program fills in and the BIOS (or the PC model) answers.
#pragma once
#include <stdint.h>

namespace platform::fixed_disk {

// The caller loads every input; the service writes back what the function
// returns (AH status always; CH, CL, DH, DL for function 08h). Each pair
// shares a word, its low byte first as in the 8086's registers, so that the
// DOS build moves words.
struct Registers {
    union {
        uint16_t ax = 0;
        struct {
            uint8_t al;  // sector count or interleave
            uint8_t ah;  // function in, status out
        };
    };
    union {
        uint16_t cx = 0;
        struct {
            uint8_t cl;  // cylinder bits 8-9 in bits 6-7, sector in bits 0-5
            uint8_t ch;  // cylinder bits 0-7
        };
    };
    union {
        uint16_t dx = 0;
        struct {
            uint8_t dl;  // drive number, 80h or 81h
            uint8_t dh;  // head
        };
    };
    // The data buffer (05h: the sector table); in the DOS build a near
    // address, since ES = DS.
    uint8_t* esBx = nullptr;

    uint16_t Cylinder() const { return uint16_t(ch | ((cl & 0xC0) << 2)); }
};

}  // namespace platform::fixed_disk
