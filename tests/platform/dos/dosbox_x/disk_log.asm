; DISKLOG.COM: the fixed-disk requests that a program makes on a real DOS.
; The first run stays resident over int 13h and records each request (AX,
; CX and DX as the caller passed them, and the carry the BIOS returned),
; up to 64; a later run writes the records to DISKLOG.BIN (8 bytes each:
; AX, CX, DX, carry, 0) and leaves the log as it is.
        cpu     8086
        org     100h

Entries equ     64
Query   equ     0EEh            ; AH of the request that finds the resident copy
Magic   equ     4C44h           ; in DX with it; returned in AX

start:  jmp     main

oldVector:
        dd      0
count:  dw      0
entries:
        times   Entries * 8 db 0

handler:
        cmp     ah, Query
        jne     record
        cmp     dx, Magic
        jne     record
        push    cs
        pop     es
        mov     ax, Magic
        iret
record:
        push    bx
        mov     bx, [cs:count]
        cmp     bx, Entries
        jb      .room
        pop     bx
        jmp     far [cs:oldVector]
.room:
        shl     bx, 1
        shl     bx, 1
        shl     bx, 1
        mov     [cs:entries + bx], ax
        mov     [cs:entries + bx + 2], cx
        mov     [cs:entries + bx + 4], dx
        pop     bx
        pushf
        call    far [cs:oldVector]
        pushf                   ; the BIOS's flags, for the caller
        push    ax
        push    bx
        mov     al, 0
        jnc     .noCarry        ; the pushes and moves keep the flags
        mov     al, 1
.noCarry:
        mov     bx, [cs:count]
        shl     bx, 1
        shl     bx, 1
        shl     bx, 1
        mov     [cs:entries + bx + 6], al
        inc     word [cs:count]
        pop     bx
        pop     ax
        popf
        retf    2               ; with the BIOS's flags, not the caller's
residentEnd:

main:
        mov     ah, Query
        mov     dx, Magic
        int     13h
        cmp     ax, Magic
        je      write
        mov     ax, 3513h       ; keep the old vector, then take it over
        int     21h
        mov     [oldVector], bx
        mov     [oldVector + 2], es
        mov     ax, 2513h
        mov     dx, handler
        int     21h
        mov     dx, (residentEnd - start + 100h + 15) / 16
        mov     ax, 3100h
        int     21h

write:                          ; ES: the resident copy
        push    es
        mov     ah, 3Ch
        xor     cx, cx
        mov     dx, fileName
        int     21h
        pop     es
        jc      failed
        mov     bx, ax
        mov     ax, [es:count]
        mov     cl, 3
        shl     ax, cl
        mov     cx, ax
        push    ds
        push    es
        pop     ds
        mov     dx, entries
        mov     ah, 40h
        int     21h
        pop     ds
        jc      failed
        mov     ah, 3Eh
        int     21h
        mov     ax, 4C00h
        int     21h
failed:
        mov     ax, 4C01h
        int     21h

fileName:
        db      "DISKLOG.BIN", 0
