; Start-up of the test programs, and the one nasm unit each test image is
; assembled from: a .COM image (org 100h, CS = DS = SS = ES, the stack at the
; segment's top) that clears the zero-initialised data and calls ENTRY; its
; return value is the exit code. Then the test-only services that generated
; code calls as external functions, with the external calling convention,
; and the program as ir86 linked it (PROGRAM_SOURCE).
; Defined on nasm's command line: ENTRY and PROGRAM_SOURCE.
cpu 8086
bits 16
org 100h

section .text
    jmp near TestStart
    ; Where the data ends, for run86 to stop a stack that grows into it.
    db 'SP'
    dw TestBssEnd
TestStart:
    cld
    mov di, TestBssStart
    mov cx, TestBssEnd
    sub cx, di
    xor al, al
    rep stosb
    xor ax, ax
    push ax                     ; argv
    push ax                     ; argc
    call TestEntry
    mov ah, 4Ch
    int 21h

; void csmith_putchar(char c)
csmith_putchar:
    mov bx, sp
    mov dl, [bx+2]
    mov ah, 02h
    int 21h
    ret

; void TestWrite(const void* bytes, uint16_t count): to standard output.
TestWrite:
    mov bx, sp
    mov dx, [bx+2]
    mov cx, [bx+4]
    mov bx, 1
    mov ah, 40h
    int 21h
    ret

; The zero-initialised data of the program follows.
section .bss
TestBssStart:

section .text
%include PROGRAM_SOURCE

; The static constructors, in the order of ir86's table when the program has
; any, then the entry with the arguments as pushed.
section .text
%ifdef IR86_CONSTRUCTORS
TestEntry:
    mov si, L?constructors
.next:
    cmp si, L?constructors_end
    je .entry
    call [si]
    inc si
    inc si
    jmp .next
.entry:
    jmp ENTRY
%else
TestEntry equ ENTRY
%endif

section .bss
TestBssEnd:
