; The resident command interpreter's int 2Eh. It may come back with every
; register changed, SS:SP included; CS is the one register it restores, so
; SS and SP wait in two words of the code segment.

; (count byte, text, 0Dh), as the external convention passes it
struc command_line_arguments
                resw    1       ; return address
.count_byte:    resw    1
endstruc

_ZN8platform5shell18ExecuteCommandLineEPKh:
        mov     bx, sp
        push    si
        push    di
        push    bp
        push    ds
        mov     si, [bx+command_line_arguments.count_byte]
        mov     [cs:.stack_segment], ss
        mov     [cs:.stack_pointer], sp
        int     2Eh
        ; An 8086 holds interrupts off for one instruction after a load of
        ; SS, an early 8088 does not.
        cli
        mov     ss, [cs:.stack_segment]
        mov     sp, [cs:.stack_pointer]
        sti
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
