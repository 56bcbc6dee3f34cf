; DOS date and time (int 21h).

; (year&, month&, day&, weekday&)
_ZN8platform5clock7GetDateERtRhS2_S2_:
        mov     ah, 2Ah
        int     21h
        mov     bx, sp
        push    si
        mov     si, [bx+2]
        mov     [si], cx
        mov     si, [bx+4]
        mov     [si], dh
        mov     si, [bx+6]
        mov     [si], dl
        mov     si, [bx+8]
        mov     [si], al
        pop     si
        ret

; (hour&, minute&, second&, hundredths&)
_ZN8platform5clock7GetTimeERhS1_S1_S1_:
        mov     ah, 2Ch
        int     21h
        mov     bx, sp
        push    si
        mov     si, [bx+2]
        mov     [si], ch
        mov     si, [bx+4]
        mov     [si], cl
        mov     si, [bx+6]
        mov     [si], dh
        mov     si, [bx+8]
        mov     [si], dl
        pop     si
        ret
