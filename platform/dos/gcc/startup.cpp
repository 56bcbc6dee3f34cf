// Program start of the DOS executables (small model: one code segment, one
// data segment holding data, uninitialised data, heap and stack).
//
// DOS enters at CS:0000 with DS = ES = PSP and the header's SS:SP, which
// points at a small start-up stack just above the uninitialised data (the
// header's minimum allocation makes DOS provide it). Whether the block also
// holds the full initial stack is the program's to report. This is the g++
// cross-check build's start-up: 32-bit code with size prefixes that needs a
// 386, run only on the emulated CPU (the shipped executables are the 8086
// build's, see executable.asm).
#include "platform/dos/startup.h"

#include "platform/program_main.h"

namespace platform::startup {
uint16_t programSegmentPrefix;
uint16_t heapStart;
uint16_t heapEnd;
uint16_t imageFits;
}  // namespace platform::startup

asm(R"(
    .pushsection .text.startup_entry,"ax",@progbits
    .code16
    .globl _start
_start:
    # The PSP segment stays in BX until the uninitialised data is cleared.
    mov     %cs, %ax
    add     $__code_paragraphs, %ax
    mov     %ax, %ds
    mov     %es, %bx

    # Paragraphs from the data segment to the top of the memory block (PSP
    # offset 02h). Too few for the data, the uninitialised data and the
    # initial stack: stay on the start-up stack (SI = 0).
    xor     %si, %si
    mov     $__startup_stack_top, %dx
    mov     %es:2, %cx
    sub     %ax, %cx
    jb      .Lstack_top_known
    cmp     $__data_paragraphs_needed, %cx
    jb      .Lstack_top_known
    inc     %si
    # The stack at the top of the block, at most at offset FFF0h.
    mov     $0xFFF0, %dx
    cmp     $0x0FFF, %cx
    jae     .Lstack_top_known
    mov     %cx, %dx
    shl     $4, %dx
.Lstack_top_known:
    mov     %ax, %ss            # no interrupt between these two loads
    mov     %dx, %sp
    movzwl  %sp, %esp
    xor     %ebp, %ebp
    mov     %ax, %es
    cld

    mov     $__bss_start, %di
    mov     $__bss_end, %cx
    sub     %di, %cx
    xor     %al, %al
    rep stosb

    mov     %bx, _ZN8platform7startup20programSegmentPrefixE
    mov     %si, _ZN8platform7startup9imageFitsE
    movw    $__bss_end, _ZN8platform7startup9heapStartE
    movw    $__bss_end, _ZN8platform7startup7heapEndE
    test    %si, %si
    jz      .Lheap_known
    sub     $1024, %dx
    mov     %dx, _ZN8platform7startup7heapEndE
.Lheap_known:
    calll   StartProgram

    .code16gcc
    .popsection
)");

extern "C" {
using Constructor = void (*)();
extern Constructor __init_array_start[];
extern Constructor __init_array_end[];

[[noreturn]] void StartProgram() {
    for (Constructor* constructor = __init_array_start; constructor != __init_array_end;
         ++constructor)
        (*constructor)();
    ProgramMain();
}
}
