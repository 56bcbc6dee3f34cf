; DOS printer output (int 21h).

; (character)
_ZN8platform7printer9WriteCharEh:
        mov     bx, sp
        mov     dl, [bx+2]
        mov     ah, 05h
        int     21h
        ret
