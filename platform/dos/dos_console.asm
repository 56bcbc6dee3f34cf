; DOS console services (int 21h). The byte results come back with AH
; cleared, which costs one instruction and spares a caller that widens AL.

; (character)
_ZN8platform7console9WriteCharEh:
        mov     bx, sp
        mov     dl, [bx+2]
        mov     ah, 02h
        int     21h
        ret

; (text ending in '$')
_ZN8platform7console9PrintTextEPKc:
        mov     bx, sp
        mov     dx, [bx+2]
        mov     ah, 09h
        int     21h
        ret

_ZN8platform7console13ReadKeyNoEchoEv:
        mov     ah, 08h
        int     21h
        mov     ah, 0
        ret

_ZN8platform7console11ReadKeyEchoEv:
        mov     ah, 01h
        int     21h
        mov     ah, 0
        ret

; (buffer)
_ZN8platform7console8ReadLineEPh:
        mov     bx, sp
        mov     dx, [bx+2]
        mov     ah, 0Ah
        int     21h
        ret

_ZN8platform7console9KeyStatusEv:
        mov     ah, 0Bh
        int     21h
        mov     ah, 0
        ret
