; The resident command interpreter's int 2Eh. It may come back with every
; register changed, SS:SP included; CS is the one register it restores, so
; SS and SP wait in two words of the code segment.

; (count byte, text, 0Dh)
_ZN8platform5shell18ExecuteCommandLineEPKh:
        mov     bx, sp
        push    si
        push    di
        push    bp
        push    ds
        mov     si, [bx+2]
        mov     [cs:.stack_segment], ss
        mov     [cs:.stack_pointer], sp
        int     2Eh
        ; No interrupt comes between a load of SS and the next instruction.
        mov     ss, [cs:.stack_segment]
        mov     sp, [cs:.stack_pointer]
        pop     ds
        pop     bp
        pop     di
        pop     si
        push    ds
        pop     es
        cld
        ret
.stack_segment:
        dw      0
.stack_pointer:
        dw      0
