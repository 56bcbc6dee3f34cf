; Start of the 8086 DOS executables, and the one nasm unit each of them is
; assembled from: the MZ header, the start-up, and the program as ir86
; linked it (its code with the platform services and the runtime it uses).
;
; Small model: one code segment, then one data segment holding data,
; uninitialised data, heap and stack, both addressed from offset 0. The
; start-up finds the data segment as CS + the code's paragraphs, so the
; header needs no relocations. DOS enters at CS:0000 with DS = ES = PSP and
; the header's SS:SP, a small start-up stack just above the uninitialised
; data (the header's minimum allocation makes DOS provide it); whether the
; block also holds the full stack is the program's to report.
;
; Defined on nasm's command line: PROGRAM_SOURCE (the linked source); and
; MAP_FILE, where the symbols' values go, if wanted; ENTRY, if the entry is
; not ProgramMain.

        cpu     8086
        bits    16
%ifdef MAP_FILE
        [map symbols MAP_FILE]
%endif

; The program's entry, which ends the program itself.
%ifndef ENTRY
%define ENTRY ProgramMain
%endif

STARTUP_STACK   equ 256         ; the start-up's own stack, above the uninitialised data
MINIMUM_STACK   equ 1024        ; the smallest stack the program is started with

section .header start=0 vstart=0
        db      'MZ'
        dw      file_bytes % 512                ; bytes in the last page
        dw      (file_bytes + 511) / 512        ; pages
        dw      0                               ; relocations
        dw      2                               ; header paragraphs
        dw      extra_paragraphs                ; minimum allocation
        dw      0FFFFh                          ; maximum allocation
        dw      code_paragraphs                 ; SS, from the load segment
        dw      startup_stack_top               ; SP
        dw      0                               ; checksum
        dw      start                           ; IP
        dw      0                               ; CS, from the load segment
        dw      1Ch                             ; relocation table
        dw      0                               ; overlay
        dd      0

section .text start=20h vstart=0
code_start:
start:
        ; The PSP segment stays in BX until the uninitialised data is cleared.
        mov     ax, cs
        add     ax, code_paragraphs
        mov     ds, ax
        mov     bx, es

        ; Paragraphs from the data segment to the top of the memory block (PSP
        ; offset 02h). Too few for the data, the uninitialised data and the
        ; full stack: stay on the start-up stack (SI = 0).
        xor     si, si
        mov     dx, startup_stack_top
        mov     cx, [es:2]
        sub     cx, ax
        jb      .stack_top_known
        cmp     cx, data_paragraphs_needed
        jb      .stack_top_known
        inc     si
        ; The stack at the top of the block, at most at offset FFF0h.
        mov     dx, 0FFF0h
        cmp     cx, 0FFFh
        jae     .stack_top_known
        mov     dx, cx
        mov     cl, 4
        shl     dx, cl
.stack_top_known:
        ; A load of SS holds interrupts off until after the next instruction,
        ; but not on early 8088s: there an interrupt between the two would
        ; run on the new segment with the old offset.
        cli
        mov     ss, ax
        mov     sp, dx
        sti
        mov     es, ax
        cld

        mov     di, bss_start
        mov     cx, (bss_end - bss_start) / 2
        xor     ax, ax
        rep stosw

        mov     [startup_psp], bx
        mov     [startup_image_fits], si
        mov     ax, bss_end
        mov     [startup_heap_start], ax
        test    si, si
        jz      .heap_known
        mov     ax, dx
        sub     ax, MINIMUM_STACK
.heap_known:
        mov     [startup_heap_end], ax
        call    startup_entry
        ; Should the entry return after all, the program ends with code 0.
        mov     ax, 4C00h
        int     21h

section .data follows=.text align=16 vstart=0
data_start:

section .bss nobits follows=.data align=16
bss_start:
startup_psp:            resw 1  ; segment of the PSP
startup_heap_start:     resw 1  ; first byte past the uninitialised data
startup_heap_end:       resw 1  ; 1 KB below the initial stack pointer
startup_image_fits:     resw 1  ; 1 when the memory block holds data and stack
; The same words under the names platform/dos/startup.h gives them, for the
; compiled services that read them.
_ZN8platform7startup20programSegmentPrefixE     equ startup_psp
_ZN8platform7startup9heapStartE                 equ startup_heap_start
_ZN8platform7startup7heapEndE                   equ startup_heap_end
_ZN8platform7startup9imageFitsE                 equ startup_image_fits

; The libraries begin here, in the linked source: ir86 took from each only
; the routines something kept names. A routine starts at a label at the
; start of a line that is not local (no leading '.'), with the comment lines
; right above it, and ends at the next one, in the section in effect at its
; label; it references every symbol its text names (outside comments and
; strings, through the macros it invokes too); one that does not end in RET,
; RETF, IRET or JMP runs into the next and keeps it. Macros and constants come
; before a file's first routine. What was kept, and why, opens the source.
section .text
%include PROGRAM_SOURCE

; The static constructors run before the entry, in the order of the table
; ir86 writes for a program that has any; without, the entry is called
; straight. The entry finds the stack as if called from the top.
%ifdef IR86_CONSTRUCTORS
section .text
startup_entry:
        mov     si, L?constructors
.next:
        cmp     si, L?constructors_end
        je      .entry
        call    [si]
        inc     si
        inc     si
        jmp     .next
.entry:
        jmp     ENTRY
%else
startup_entry equ ENTRY
%endif

section .text
code_end:
section .data
data_end:
section .bss
        ; The heap starts on a paragraph, so that each paragraph of the
        ; block beyond the stack's gives it 16 bytes.
        alignb  16
bss_end:

; The uninitialised data starts at the first paragraph after the data.
code_paragraphs         equ (code_end - code_start + 15) / 16
data_bytes              equ data_end - data_start
bss_top                 equ (data_bytes + 15) / 16 * 16 + (bss_end - bss_start)
file_bytes              equ 20h + code_paragraphs * 16 + data_bytes
startup_stack_top       equ (bss_top + 15) / 16 * 16 + STARTUP_STACK
%ifdef FULL_STACK_IN_HEADER
; DOS itself refuses a block without room for the data and the full stack.
extra_paragraphs        equ (bss_top + MINIMUM_STACK + 15) / 16 - (data_bytes + 15) / 16
%else
extra_paragraphs        equ (startup_stack_top - (data_bytes + 15) / 16 * 16) / 16
%endif
data_paragraphs_needed  equ (bss_top + MINIMUM_STACK + 15) / 16

