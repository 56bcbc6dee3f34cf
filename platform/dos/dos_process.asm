; DOS process services (int 21h), the program's own segments, and bytes of
; far memory (the PSP, environment blocks) reached through ES, which is put
; back to equal DS before returning.

; (code)
_ZN8platform7process4ExitEh:
        mov     bx, sp
        mov     al, [bx+2]
        mov     ah, 4Ch
        int     21h

; Interrupt 20h needs CS = PSP; offset 0 of the PSP holds that very
; instruction, so a far return to PSP:0000 raises it from there.
_ZN8platform7process9TerminateEv:
        push    word [startup_psp]
        xor     ax, ax
        push    ax
        retf

_ZN8platform7process10GetVersionEv:
        mov     ax, 3000h
        int     21h
        ret

; (FarAddress* result, interrupt); the result is {segment, offset}.
_ZN8platform7process9GetVectorEh:
        mov     bx, sp
        mov     al, [bx+4]
        mov     ah, 35h
        push    es
        int     21h
        mov     dx, es
        pop     es
        mov     cx, bx
        mov     bx, sp
        mov     bx, [bx+2]
        mov     [bx], dx
        mov     [bx+2], cx
        mov     ax, bx
        ret

; (interrupt, FarAddress {segment, offset} by value)
_ZN8platform7process9SetVectorEhNS0_10FarAddressE:
        mov     bx, sp
        mov     al, [bx+2]
        mov     ah, 25h
        mov     dx, [bx+6]
        push    ds
        mov     ds, [bx+4]
        int     21h
        pop     ds
        ret

; (segment, paragraphs&) -> refused; a refusal leaves the largest size
; possible in paragraphs.
_ZN8platform7process17ResizeMemoryBlockEtRt:
        mov     bx, sp
        push    es
        mov     es, [bx+2]
        mov     bx, [bx+4]
        mov     bx, [bx]
        mov     ah, 4Ah
        int     21h
        pop     es
        mov     ax, 0
        jnc     .done
        mov     cx, bx
        mov     bx, sp
        mov     bx, [bx+4]
        mov     [bx], cx
        inc     ax
.done:
        ret

_ZN8platform7process11CodeSegmentEv:
        mov     ax, cs
        ret

_ZN8platform7process11DataSegmentEv:
        mov     ax, ds
        ret

; (segment, offset)
_ZN8platform7process11ReadFarByteEtt:
        mov     bx, sp
        push    es
        mov     es, [bx+2]
        mov     bx, [bx+4]
        mov     al, [es:bx]
        mov     ah, 0
        pop     es
        ret

; (segment, offset)
_ZN8platform7process11ReadFarWordEtt:
        mov     bx, sp
        push    es
        mov     es, [bx+2]
        mov     bx, [bx+4]
        mov     ax, [es:bx]
        pop     es
        ret

; (segment, offset, value)
_ZN8platform7process12WriteFarByteEtth:
        mov     bx, sp
        mov     al, [bx+6]
        push    es
        mov     es, [bx+2]
        mov     bx, [bx+4]
        mov     [es:bx], al
        pop     es
        ret
