; Bytes and words outside the data segment (the PSP, environment blocks),
; reached through ES, which is put back to equal DS before returning.

; The arguments as the external convention leaves them: pushed right to
; left in words, above the return address.
struc far_arguments
                resw    1       ; return address
.segment:       resw    1
.offset:        resw    1
.value:         resw    1       ; WriteFarByte's byte
endstruc

; (segment, offset) -> word
_ZN8platform7process11ReadFarWordEtt:
        mov     bx, sp
        mov     es, [bx+far_arguments.segment]
        mov     bx, [bx+far_arguments.offset]
        mov     ax, [es:bx]
        jmp     short far_done

; (segment, offset, value)
_ZN8platform7process12WriteFarByteEtth:
        mov     bx, sp
        mov     al, [bx+far_arguments.value]
        mov     es, [bx+far_arguments.segment]
        mov     bx, [bx+far_arguments.offset]
        mov     [es:bx], al
        jmp     short far_done

; (segment, offset) -> byte, AH cleared
_ZN8platform7process11ReadFarByteEtt:
        mov     bx, sp
        mov     es, [bx+far_arguments.segment]
        mov     bx, [bx+far_arguments.offset]
        mov     al, [es:bx]
        mov     ah, 0
far_done:
        push    ds
        pop     es
        ret
