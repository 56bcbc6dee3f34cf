#include "sim/emulator/interrupt_services.h"

#include "sim/model/clock.h"
#include "sim/model/dos_console.h"
#include "sim/model/dos_keyboard_input.h"
#include "sim/model/printer.h"
#include "sim/model/video_bios.h"

namespace sim::emulator {
namespace {

constexpr ServiceResult kContinue{};
constexpr ServiceResult kUnknown{ServiceOutcome::Unknown, 0};

uint8_t* Near(Machine& m, uint16_t segment, uint16_t offset) {
    return m.dos.memory.At(segment, offset);
}

size_t BytesToEnd(uint16_t segment, uint16_t offset) {
    return 0x100000 - ConventionalMemory::Linear(segment, offset);
}

// int 10h, video.
ServiceResult video_1002(Machine& m, CpuState& r) {
    sim::video_1002(m, r.dh(), r.dl());
    return kContinue;
}
ServiceResult video_1008(Machine& m, CpuState& r) {
    uint8_t character = 0, attribute = 0;
    sim::video_1008(m, character, attribute);
    r.set_al(character);
    r.set_ah(attribute);
    return kContinue;
}
ServiceResult video_1009(Machine& m, CpuState& r) {
    sim::video_1009(m, r.al(), r.bl(), r.cx());
    return kContinue;
}

// int 13h, fixed disks: the model writes back AH (and CX, DX for 08h).
ServiceResult disk_13(Machine& m, CpuState& r) {
    DiskRegisters d;
    d.ah = r.ah();
    d.al = r.al();
    d.ch = r.ch();
    d.cl = r.cl();
    d.dh = r.dh();
    d.dl = r.dl();
    // The format buffer is 512 bytes; one that runs past 1 MB cannot be read.
    d.es_bx = BytesToEnd(r.es, r.bx()) >= 512 ? Near(m, r.es, r.bx()) : nullptr;
    const bool carry = m.disks.Request(d);
    r.set_ah(d.ah);
    CpuState::SetHighByte(r.ecx, d.ch);
    CpuState::SetLowByte(r.ecx, d.cl);
    CpuState::SetHighByte(r.edx, d.dh);
    CpuState::SetLowByte(r.edx, d.dl);
    r.set_carry(carry);
    return kContinue;
}

// int 21h, DOS.
ServiceResult dos_2100(Machine&, CpuState&) { return {ServiceOutcome::Exit, 0}; }
ServiceResult dos_2101(Machine& m, CpuState& r) {
    r.set_al(sim::dos_2101(m));
    return kContinue;
}
ServiceResult dos_2102(Machine& m, CpuState& r) {
    sim::dos_2102(m, r.dl());
    r.set_al(r.dl());  // DOS leaves the character in AL
    return kContinue;
}
ServiceResult dos_2105(Machine& m, CpuState& r) {
    sim::dos_2105(m, r.dl());
    return kContinue;
}
ServiceResult dos_2108(Machine& m, CpuState& r) {
    r.set_al(sim::dos_2108(m));
    return kContinue;
}
ServiceResult dos_2109(Machine& m, CpuState& r) {
    sim::dos_2109(m, Near(m, r.ds, r.dx()), BytesToEnd(r.ds, r.dx()));
    r.set_al('$');
    return kContinue;
}
ServiceResult dos_210a(Machine& m, CpuState& r) {
    // The buffer holds at most 2 + 255 bytes; it must lie inside 1 MB.
    if (BytesToEnd(r.ds, r.dx()) < 2u + Near(m, r.ds, r.dx())[0]) return kUnknown;
    sim::dos_210a(m, Near(m, r.ds, r.dx()));
    return kContinue;
}
ServiceResult dos_210b(Machine& m, CpuState& r) {
    r.set_al(sim::dos_210b(m));
    return kContinue;
}
ServiceResult dos_2125(Machine& m, CpuState& r) {
    sim::dos_2125(m.dos, r.al(), {r.ds, r.dx()});
    return kContinue;
}
ServiceResult dos_212a(Machine& m, CpuState& r) {
    uint16_t year = 0;
    uint8_t month = 0, day = 0, weekday = 0;
    sim::dos_212a(m, year, month, day, weekday);
    r.set_cx(year);
    CpuState::SetHighByte(r.edx, month);
    CpuState::SetLowByte(r.edx, day);
    r.set_al(weekday);
    return kContinue;
}
ServiceResult dos_212c(Machine& m, CpuState& r) {
    uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
    sim::dos_212c(m, hour, minute, second, hundredths);
    CpuState::SetHighByte(r.ecx, hour);
    CpuState::SetLowByte(r.ecx, minute);
    CpuState::SetHighByte(r.edx, second);
    CpuState::SetLowByte(r.edx, hundredths);
    return kContinue;
}
ServiceResult dos_2130(Machine& m, CpuState& r) {
    r.set_ax(sim::dos_2130(m.dos));
    r.set_bx(0);  // OEM number and serial, which nobody here reads
    r.set_cx(0);
    return kContinue;
}
ServiceResult dos_2135(Machine& m, CpuState& r) {
    const FarPointer handler = sim::dos_2135(m.dos, r.al());
    r.es = handler.segment;
    r.set_bx(handler.offset);
    return kContinue;
}
ServiceResult dos_214a(Machine& m, CpuState& r) {
    uint16_t paragraphs = r.bx();
    const bool refused = sim::dos_214a(m.dos, r.es, paragraphs);
    r.set_carry(refused);
    if (refused) {
        const MemoryBlock* block = m.dos.arena.Find(r.es);
        r.set_ax(block ? 0x08 : 0x09);
        r.set_bx(paragraphs);
    }
    return kContinue;
}
ServiceResult dos_214c(Machine&, CpuState& r) { return {ServiceOutcome::Exit, r.al()}; }

ServiceResult Video(Machine& m, CpuState& r) {
    switch (r.ah()) {
        case 0x02:
            return video_1002(m, r);
        case 0x08:
            return video_1008(m, r);
        case 0x09:
            return video_1009(m, r);
    }
    return kUnknown;
}

ServiceResult Disk(Machine& m, CpuState& r) {
    switch (r.ah()) {
        case 0x05:
        case 0x08:
        case 0x0C:
        case 0x11:
            return disk_13(m, r);
    }
    return kUnknown;
}

ServiceResult Dos(Machine& m, CpuState& r) {
    switch (r.ah()) {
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
    return kUnknown;
}

// int 2Eh: the interpreter gets the block at DS:SI; whatever it leaves in
// the registers is what the program gets back. A clobbering interpreter
// also leaves the upper halves of the 32-bit registers changed, which the
// 16-bit model does not describe.
ServiceResult Shell(Machine& m, CpuState& r) {
    CpuRegisters regs{r.ax(),
                      r.bx(),
                      r.cx(),
                      r.dx(),
                      r.si(),
                      uint16_t(r.edi),
                      uint16_t(r.ebp),
                      uint16_t(r.esp),
                      r.cs,
                      r.ds,
                      r.es,
                      r.ss,
                      (r.eflags & CpuState::kDirection) != 0};
    const CpuRegisters before = regs;
    m.dos.interpreter.Interrupt2E(m.dos, regs, Near(m, r.ds, r.si()));
    if (regs == before) return kContinue;
    auto with_upper = [](uint16_t low) {
        return 0x5A5A0000u | low;
    };
    r.eax = with_upper(regs.ax);
    r.ebx = with_upper(regs.bx);
    r.ecx = with_upper(regs.cx);
    r.edx = with_upper(regs.dx);
    r.esi = with_upper(regs.si);
    r.edi = with_upper(regs.di);
    r.ebp = with_upper(regs.bp);
    r.esp = with_upper(regs.sp);
    r.ds = regs.ds;
    r.es = regs.es;
    r.ss = regs.ss;
    r.fs = r.gs = regs.ds;
    r.eflags =
        regs.direction ? (r.eflags | CpuState::kDirection) : (r.eflags & ~CpuState::kDirection);
    return kContinue;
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
    return kUnknown;
}

}  // namespace sim::emulator
