// The registers of the emulated CPU as an interrupt handler sees them, with
// the 8-bit halves named as the BIOS and DOS name them.
#pragma once
#include <stdint.h>

namespace sim::emulator {

struct CpuState {
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0, esi = 0, edi = 0, ebp = 0, esp = 0;
    uint16_t cs = 0, ds = 0, es = 0, ss = 0, fs = 0, gs = 0;
    uint32_t eip = 0, eflags = 0;

    static constexpr uint32_t Carry = 0x0001;
    static constexpr uint32_t Direction = 0x0400;

    uint16_t Ax() const { return uint16_t(eax); }
    uint16_t Bx() const { return uint16_t(ebx); }
    uint16_t Cx() const { return uint16_t(ecx); }
    uint16_t Dx() const { return uint16_t(edx); }
    uint16_t Si() const { return uint16_t(esi); }
    uint16_t Ip() const { return uint16_t(eip); }
    uint8_t Ah() const { return uint8_t(eax >> 8); }
    uint8_t Al() const { return uint8_t(eax); }
    uint8_t Bh() const { return uint8_t(ebx >> 8); }
    uint8_t Bl() const { return uint8_t(ebx); }
    uint8_t Ch() const { return uint8_t(ecx >> 8); }
    uint8_t Cl() const { return uint8_t(ecx); }
    uint8_t Dh() const { return uint8_t(edx >> 8); }
    uint8_t Dl() const { return uint8_t(edx); }

    static void SetLow(uint32_t& r, uint16_t v) { r = (r & 0xFFFF0000u) | v; }
    static void SetLowByte(uint32_t& r, uint8_t v) { r = (r & 0xFFFFFF00u) | v; }
    static void SetHighByte(uint32_t& r, uint8_t v) { r = (r & 0xFFFF00FFu) | uint32_t(v) << 8; }
    void SetAx(uint16_t v) { SetLow(eax, v); }
    void SetBx(uint16_t v) { SetLow(ebx, v); }
    void SetCx(uint16_t v) { SetLow(ecx, v); }
    void SetDx(uint16_t v) { SetLow(edx, v); }
    void SetAl(uint8_t v) { SetLowByte(eax, v); }
    void SetAh(uint8_t v) { SetHighByte(eax, v); }
    void SetCarry(bool on) { eflags = on ? (eflags | Carry) : (eflags & ~Carry); }
};

}  // namespace sim::emulator
