; SQUEEZE.COM N: stays resident so that the program started next gets a
; memory block of exactly N paragraphs (decimal). It frees its own copy of
; the environment first, so that the next program's copy, no larger, goes
; into that hole (DOS places it first fit) and not into the free block DOS
; then hands the program whole. Exit code 1 and a message, resident in
; nothing, when N is missing or larger than its own block leaves.
        cpu     8086
        org     100h
        cld
        mov     si, 81h
        xor     bx, bx                  ; N
        xor     cx, cx                  ; digits read
.blank: lodsb
        cmp     al, ' '
        je      .blank
.digit: sub     al, '0'
        jb      .parsed
        cmp     al, 9
        ja      .parsed
        cbw
        xchg    ax, bx                  ; AX = N so far, BX = the digit
        mov     dx, 10
        mul     dx
        jc      .refuse
        add     bx, ax
        jc      .refuse
        inc     cx
        lodsb
        jmp     .digit
.parsed:
        jcxz    .refuse
        ; What stays: the block up to the top, less the free block's MCB and N.
        mov     dx, [2]
        mov     ax, cs
        sub     dx, ax
        dec     dx
        sub     dx, bx
        jb      .refuse
        cmp     dx, resident_paragraphs
        jb      .refuse
        push    dx
        mov     es, [2Ch]
        mov     ah, 49h
        int     21h
        pop     dx
        jc      .refuse
        mov     ax, 3100h
        int     21h
.refuse:
        mov     dx, refused
        mov     ah, 9
        int     21h
        mov     ax, 4C01h
        int     21h

refused: db      'SQUEEZE: no such block (SQUEEZE PARAGRAPHS)', 13, 10, '$'
resident_paragraphs     equ ($ - $$ + 100h + 15) / 16
