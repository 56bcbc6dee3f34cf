; GLYPHS.COM: shows every character once, so that a driver which sees only
; the emulator's frame can learn the font and the palette from it. Row 1
; holds characters 00h-4Fh, row 2 50h-9Fh, row 3 A0h-EFh, row 4 F0h-FFh, all
; light grey on black; row 6 holds a full block in each of the 16 colours.
; The cursor is hidden; the program then waits for a key.
        cpu     8086
        org     100h
        mov     ax, 0B800h
        mov     es, ax
        xor     di, di
        mov     cx, 256
        mov     ax, 0700h       ; attribute 07h, character 00h
characters:
        stosw
        inc     al
        loop    characters
        mov     di, 5 * 160
        mov     cx, 16
        mov     ax, 00DBh       ; a full block, attribute 00h upwards
colours:
        stosw
        inc     ah
        loop    colours
        mov     ah, 01h         ; cursor shape: start line 20h hides it
        mov     cx, 2000h
        int     10h
        xor     ah, ah          ; wait for a key
        int     16h
        mov     ax, 4C00h
        int     21h
