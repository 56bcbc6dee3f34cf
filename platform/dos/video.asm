; BIOS video services (int 10h), always on display page 0.

; (row, column)
_ZN8platform5video9SetCursorEhh:
        mov     bx, sp
        mov     dh, [bx+2]
        mov     dl, [bx+4]
        xor     bx, bx
        mov     ah, 02h
        int     10h
        ret

; (character&, attribute&)
_ZN8platform5video8ReadCellERhS1_:
        xor     bx, bx
        mov     ah, 08h
        int     10h
        mov     bx, sp
        mov     cx, [bx+4]
        mov     bx, [bx+2]
        mov     [bx], al
        mov     bx, cx
        mov     [bx], ah
        ret

; (character, attribute, count)
_ZN8platform5video10WriteCellsEhht:
        mov     bx, sp
        mov     al, [bx+2]
        mov     cx, [bx+6]
        mov     bl, [bx+4]
        mov     bh, 0
        mov     ah, 09h
        int     10h
        ret
