#include "sim/emulator/interrupt_services.h"

#include <cstdio>
#include <cstring>

#include "sim/model/clock.h"
#include "sim/model/dos_console.h"
#include "sim/model/dos_keyboard_input.h"
#include "sim/model/printer.h"
#include "sim/model/video_bios.h"

namespace sim::emulator {
namespace {

constexpr ServiceResult Continue{};
constexpr ServiceResult Unknown{ServiceOutcome::Unknown, 0};
// Where the IBM BIOS keeps its diskette parameter table.
constexpr FarPointer DisketteTable{0xF000, 0xEFC7};

uint8_t* Near(Machine& m, uint16_t segment, uint16_t offset) {
    return m.dos.memory.At(segment, offset);
}

// The bytes from segment:offset up to the end of the first megabyte, which
// is the end of the CPU's memory too (FFFF:0010 on lies past it).
size_t BytesToMemoryEnd(uint16_t segment, uint16_t offset) {
    const size_t start = size_t(segment) * 16 + offset;
    return start >= 0x100000 ? 0 : 0x100000 - start;
}

// How many bytes from segment:offset lie in one piece of host memory: up to
// the end of the segment (where DOS's own offsets would wrap) or of the
// first megabyte, whichever comes first.
size_t BytesInPiece(uint16_t segment, uint16_t offset) {
    const size_t toMemoryEnd = BytesToMemoryEnd(segment, offset);
    const size_t toSegmentEnd = 0x10000 - size_t(offset);
    return toMemoryEnd < toSegmentEnd ? toMemoryEnd : toSegmentEnd;
}

// Ends the run as a machine fault: the program handed a service a far
// pointer to `bytes` bytes that do not lie in one piece inside the first
// megabyte. The model keeps each buffer in one piece, so it cannot follow
// DOS's wrap at a segment's end, and nothing lies past 1 MB.
[[noreturn]] void FarPointerFault(Machine& m, const CpuState& r, const char* service,
                                  const char* what, uint16_t segment, uint16_t offset,
                                  size_t bytes) {
    const bool pastMemory = BytesToMemoryEnd(segment, offset) < 0x10000 - size_t(offset);
    char text[200];
    std::snprintf(text, sizeof text,
                  "%s: %s at %04X:%04X (%zu byte%s) runs past the end of %s, at %04X:%04X (CS:IP "
                  "past the int)",
                  service, what, segment, offset, bytes, bytes == 1 ? "" : "s",
                  pastMemory ? "memory" : "its segment", r.cs, r.Ip());
    EndProgram(m, RunEnd::MachineFault, 0, text);
}

// int 10h, video.
ServiceResult video_1002(Machine& m, CpuState& r) {
    sim::video_1002(m, r.Dh(), r.Dl());
    return Continue;
}
ServiceResult video_1008(Machine& m, CpuState& r) {
    uint8_t character = 0, attribute = 0;
    sim::video_1008(m, character, attribute);
    r.SetAl(character);
    r.SetAh(attribute);
    return Continue;
}
ServiceResult video_1009(Machine& m, CpuState& r) {
    sim::video_1009(m, r.Al(), r.Bl(), r.Cx());
    return Continue;
}

// int 13h, fixed disks: the model writes back AH (and CX, DX for 08h).
// For 08h it also points ES:DI at the diskette parameter table, as some
// BIOSes do even for a fixed disk, so a program that does not put its ES
// back finds out.
ServiceResult disk_13(Machine& m, CpuState& r) {
    DiskRegisters d;
    d.ah = r.Ah();
    d.al = r.Al();
    d.ch = r.Ch();
    d.cl = r.Cl();
    d.dh = r.Dh();
    d.dl = r.Dl();
    // A format sends the controller a whole sector from ES:BX.
    if (d.ah == 0x05 && BytesInPiece(r.es, r.Bx()) < 512)
        FarPointerFault(m, r, "int 13h AH=05h", "the sector table", r.es, r.Bx(), 512);
    d.esBx = d.ah == 0x05 ? Near(m, r.es, r.Bx()) : nullptr;
    const bool carry = m.disks.Request(d);
    if (r.Ah() == 0x08) {  // still the function
        r.es = DisketteTable.segment;
        r.edi = (r.edi & 0xFFFF0000u) | DisketteTable.offset;
    }
    r.SetAh(d.ah);
    CpuState::SetHighByte(r.ecx, d.ch);
    CpuState::SetLowByte(r.ecx, d.cl);
    CpuState::SetHighByte(r.edx, d.dh);
    CpuState::SetLowByte(r.edx, d.dl);
    r.SetCarry(carry);
    return Continue;
}

// int 21h, DOS.
ServiceResult dos_2100(Machine&, CpuState&) { return {ServiceOutcome::Exit, 0}; }
ServiceResult dos_2101(Machine& m, CpuState& r) {
    r.SetAl(sim::dos_2101(m));
    return Continue;
}
ServiceResult dos_2102(Machine& m, CpuState& r) {
    sim::dos_2102(m, r.Dl());
    r.SetAl(r.Dl());  // DOS leaves the character in AL
    return Continue;
}
ServiceResult dos_2105(Machine& m, CpuState& r) {
    sim::dos_2105(m, r.Dl());
    return Continue;
}
ServiceResult dos_2108(Machine& m, CpuState& r) {
    r.SetAl(sim::dos_2108(m));
    return Continue;
}
ServiceResult dos_2109(Machine& m, CpuState& r) {
    const size_t piece = BytesInPiece(r.ds, r.Dx());
    const uint8_t* text = Near(m, r.ds, r.Dx());
    sim::dos_2109(m, text, piece);
    if (!std::memchr(text, '$', piece))
        FarPointerFault(m, r, "int 21h AH=09h", "the text without its '$'", r.ds, r.Dx(), piece);
    r.SetAl('$');
    return Continue;
}
ServiceResult dos_210a(Machine& m, CpuState& r) {
    // The buffer is its two count bytes and up to 255 for the line, as its
    // first byte says; 0 is served without touching more.
    const size_t piece = BytesInPiece(r.ds, r.Dx());
    const uint8_t size = piece == 0 ? 0 : m.dos.memory.Byte(r.ds, r.Dx());
    const size_t bytes = size == 0 ? 1 : 2u + size;
    if (piece < bytes)
        FarPointerFault(m, r, "int 21h AH=0Ah", "the line buffer", r.ds, r.Dx(), bytes);
    sim::dos_210a(m, Near(m, r.ds, r.Dx()));
    return Continue;
}
ServiceResult dos_210b(Machine& m, CpuState& r) {
    r.SetAl(sim::dos_210b(m));
    return Continue;
}
ServiceResult dos_2125(Machine& m, CpuState& r) {
    sim::dos_2125(m.dos, r.Al(), {r.ds, r.Dx()});
    return Continue;
}
ServiceResult dos_212a(Machine& m, CpuState& r) {
    uint16_t year = 0;
    uint8_t month = 0, day = 0, weekday = 0;
    sim::dos_212a(m, year, month, day, weekday);
    r.SetCx(year);
    CpuState::SetHighByte(r.edx, month);
    CpuState::SetLowByte(r.edx, day);
    r.SetAl(weekday);
    return Continue;
}
ServiceResult dos_212c(Machine& m, CpuState& r) {
    uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
    sim::dos_212c(m, hour, minute, second, hundredths);
    CpuState::SetHighByte(r.ecx, hour);
    CpuState::SetLowByte(r.ecx, minute);
    CpuState::SetHighByte(r.edx, second);
    CpuState::SetLowByte(r.edx, hundredths);
    return Continue;
}
ServiceResult dos_2130(Machine& m, CpuState& r) {
    r.SetAx(sim::dos_2130(m.dos));
    r.SetBx(0);  // OEM number and serial, which nobody here reads
    r.SetCx(0);
    return Continue;
}
ServiceResult dos_2135(Machine& m, CpuState& r) {
    const FarPointer handler = sim::dos_2135(m.dos, r.Al());
    r.es = handler.segment;
    r.SetBx(handler.offset);
    return Continue;
}
ServiceResult dos_214a(Machine& m, CpuState& r) {
    uint16_t paragraphs = r.Bx();
    const bool refused = sim::dos_214a(m.dos, r.es, paragraphs);
    r.SetCarry(refused);
    if (refused) {
        const MemoryBlock* block = m.dos.arena.Find(r.es);
        r.SetAx(block ? 0x08 : 0x09);
        r.SetBx(paragraphs);
    }
    return Continue;
}
ServiceResult dos_214c(Machine&, CpuState& r) { return {ServiceOutcome::Exit, r.Al()}; }

// The model shows display page 0 alone: a request for another page (BH) is
// no service of this machine, so a program that leaves BH unset is caught.
ServiceResult Video(Machine& m, CpuState& r) {
    if (r.Bh() != 0) return Unknown;
    switch (r.Ah()) {
        case 0x02:
            return video_1002(m, r);
        case 0x08:
            return video_1008(m, r);
        case 0x09:
            return video_1009(m, r);
    }
    return Unknown;
}

ServiceResult Disk(Machine& m, CpuState& r) {
    switch (r.Ah()) {
        case 0x05:
        case 0x08:
        case 0x0C:
        case 0x11:
            return disk_13(m, r);
    }
    return Unknown;
}

ServiceResult Dos(Machine& m, CpuState& r) {
    switch (r.Ah()) {
        case 0x00:
            return dos_2100(m, r);
        case 0x01:
            return dos_2101(m, r);
        case 0x02:
            return dos_2102(m, r);
        case 0x05:
            return dos_2105(m, r);
        case 0x08:
            return dos_2108(m, r);
        case 0x09:
            return dos_2109(m, r);
        case 0x0A:
            return dos_210a(m, r);
        case 0x0B:
            return dos_210b(m, r);
        case 0x25:
            return dos_2125(m, r);
        case 0x2A:
            return dos_212a(m, r);
        case 0x2C:
            return dos_212c(m, r);
        case 0x30:
            return dos_2130(m, r);
        case 0x35:
            return dos_2135(m, r);
        case 0x4A:
            return dos_214a(m, r);
        case 0x4C:
            return dos_214c(m, r);
    }
    return Unknown;
}

// int 2Eh: the interpreter gets the block at DS:SI; whatever it leaves in
// the registers is what the program gets back. A clobbering interpreter
// also leaves the upper halves of the 32-bit registers changed, which the
// 16-bit model does not describe.
ServiceResult Shell(Machine& m, CpuState& r) {
    CpuRegisters regs{r.Ax(),
                      r.Bx(),
                      r.Cx(),
                      r.Dx(),
                      r.Si(),
                      uint16_t(r.edi),
                      uint16_t(r.ebp),
                      uint16_t(r.esp),
                      r.cs,
                      r.ds,
                      r.es,
                      r.ss,
                      (r.eflags & CpuState::Direction) != 0};
    const CpuRegisters before = regs;
    // The block is its count byte, the text and the carriage return.
    const size_t piece = BytesInPiece(r.ds, r.Si());
    const size_t bytes = piece == 0 ? 1 : 2u + m.dos.memory.Byte(r.ds, r.Si());
    if (m.dos.interpreter.config.servesInt2e && piece < bytes)
        FarPointerFault(m, r, "int 2Eh", "the command block", r.ds, r.Si(), bytes);
    m.dos.interpreter.Interrupt2E(m.dos, regs, Near(m, r.ds, r.Si()));
    if (regs == before) return Continue;
    auto withUpper = [](uint16_t low) {
        return 0x5A5A0000u | low;
    };
    r.eax = withUpper(regs.ax);
    r.ebx = withUpper(regs.bx);
    r.ecx = withUpper(regs.cx);
    r.edx = withUpper(regs.dx);
    r.esi = withUpper(regs.si);
    r.edi = withUpper(regs.di);
    r.ebp = withUpper(regs.bp);
    r.esp = withUpper(regs.sp);
    r.ds = regs.ds;
    r.es = regs.es;
    r.ss = regs.ss;
    r.fs = r.gs = regs.ds;
    r.eflags =
        regs.direction ? (r.eflags | CpuState::Direction) : (r.eflags & ~CpuState::Direction);
    return Continue;
}

}  // namespace

ServiceResult ServeInterrupt(Machine& machine, uint8_t interrupt, CpuState& state) {
    switch (interrupt) {
        case 0x10:
            return Video(machine, state);
        case 0x13:
            return Disk(machine, state);
        case 0x20:
            return dos_2100(machine, state);
        case 0x21:
            return Dos(machine, state);
        case 0x2E:
            return Shell(machine, state);
    }
    return Unknown;
}

}  // namespace sim::emulator
