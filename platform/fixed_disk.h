// BIOS fixed-disk services (int 13h), drives 80h and 81h.
#pragma once
#include <stdint.h>

namespace platform::fixed_disk {

// The registers of one request, named as the BIOS names them. The caller
// loads every input; the service writes back what the function returns
// (AH status always; CH, CL, DH, DL for function 08h).
struct Registers {
    uint8_t ah;     // function in, status out
    uint8_t al;     // sector count or interleave
    uint8_t ch;     // cylinder bits 0-7
    uint8_t cl;     // cylinder bits 8-9 in bits 6-7, sector in bits 0-5
    uint8_t dh;     // head
    uint8_t dl;     // drive number, 80h or 81h
    uint8_t* esBx;  // data buffer; in the DOS build a near address (ES = DS)
};

// Raises int 13h with `registers`; returns the carry flag (true = failed).
// Used for 05h format track, 08h get drive parameters, 0Ch seek and
// 11h recalibrate.
bool Call(Registers& registers);

}  // namespace platform::fixed_disk
