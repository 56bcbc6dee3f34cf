// The registers of one BIOS or DOS interrupt in the DOS builds, and the call
// that raises it. Both builds compile the same services over these: ir86
// lowers Interrupt in line (codegen/isel_interrupt.cpp), g++ takes the
// inline assembly below.
#pragma once
#include <stddef.h>
#include <stdint.h>

#if defined(__i386__)
// g++ loads every field: a general register a service leaves unset goes in
// as whatever the field holds, a segment as the data segment. ir86 loads
// only the fields a service stores before the call and stores back only
// those it reads.
#define PLATFORM_DOS_INITIAL(value) = value
#else
#define PLATFORM_DOS_INITIAL(value)
#endif

namespace platform::dos {

// A register's low byte lies at the lower address, as in the 8086's own
// words. The words lie in the order the interrupt lowering and the
// assembly below read them, two bytes apart from offset 0: AX BX CX DX SI DI
// DS ES, then the flags the interrupt leaves (loaded by neither). A segment
// a service leaves unset goes in as the data segment, as long as the
// structure is the service's own local: one that ir86 reaches through a
// pointer goes in whole, DS and ES as they are.
struct Registers {
    union {
        uint16_t ax;
        struct {
            uint8_t al, ah;
        };
    };
    union {
        uint16_t bx;
        struct {
            uint8_t bl, bh;
        };
    };
    union {
        uint16_t cx;
        struct {
            uint8_t cl, ch;
        };
    };
    union {
        uint16_t dx;
        struct {
            uint8_t dl, dh;
        };
    };
    uint16_t si;
    uint16_t di;
    uint16_t ds PLATFORM_DOS_INITIAL(DataSegmentRegister());
    uint16_t es PLATFORM_DOS_INITIAL(DataSegmentRegister());
    uint16_t flags;

#if defined(__i386__)
    static uint16_t DataSegmentRegister() {
        uint16_t segment;
        asm("movw %%ds, %0" : "=r"(segment));
        return segment;
    }
#endif
};

// On each service's definition: one copy of its register work, however many
// callers it has, rather than one in each.
#define PLATFORM_DOS_SERVICE [[gnu::noinline]]

static_assert(sizeof(Registers) == 18 && offsetof(Registers, dx) == 6 &&
                  offsetof(Registers, ds) == 12 && offsetof(Registers, flags) == 16,
              "nine words, as the interrupt's code reads them");

constexpr uint16_t CarryFlag = 0x0001;
constexpr uint16_t ZeroFlag = 0x0040;

// Raises `int number` (a constant) with `registers` loaded; what the
// interrupt leaves comes back in them, the flags included (in the g++ build
// the carry and zero flags, and DS as it went in). Afterwards DS and ES are
// the data segment again and the direction flag is clear, as the compiled
// code expects.
#if defined(__i386__)
[[gnu::always_inline]] inline void Interrupt(uint8_t number, Registers& registers) {
    // Every general register carries a word of the interrupt's, so ES comes
    // back in the upper half of EBX (the 386 has one); DS comes back as it
    // went in, and of the flags the carry and zero, which the compiler reads
    // straight from the flags. A general register the service leaves unset
    // goes in as it is, as on the 8086.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
    uint32_t ebx = registers.bx;
    bool carry;
    bool zero;
    asm volatile(
        "movw %[es], %%es\n\t"
        "movw %[ds], %%ds\n\t"
        "int %[number]\n\t"
        "pushfw\n\t"
        "rorl $16, %%ebx\n\t"
        "movw %%es, %%bx\n\t"
        "rorl $16, %%ebx\n\t"
        "popfw\n\t"
        // The stack lies in the data segment: SS gives DS and ES back.
        "pushw %%ss\n\t"
        "popw %%ds\n\t"
        "pushw %%ss\n\t"
        "popw %%es\n\t"
        "cld"
        : "=@ccc"(carry), "=@ccz"(zero), "+a"(registers.ax), "+b"(ebx), "+c"(registers.cx),
          "+d"(registers.dx), "+S"(registers.si), "+D"(registers.di)
        : [number] "i"(number), [es] "rm"(registers.es), [ds] "rm"(registers.ds)
        : "memory");
#pragma GCC diagnostic pop
    registers.bx = static_cast<uint16_t>(ebx);
    registers.es = static_cast<uint16_t>(ebx >> 16);
    registers.flags = static_cast<uint16_t>((carry ? CarryFlag : 0) | (zero ? ZeroFlag : 0));
}
#else
void Interrupt(uint8_t number, Registers& registers);
#endif

// DOS's int 21h with AH = `function` and what else the service set.
[[gnu::always_inline]] inline void DosCall(uint8_t function, Registers& registers) {
    registers.ah = function;
    Interrupt(0x21, registers);
}

}  // namespace platform::dos

#undef PLATFORM_DOS_INITIAL
