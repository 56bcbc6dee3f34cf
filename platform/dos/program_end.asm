; The end through interrupt 20h, which needs CS = PSP: offset 0 of the PSP
; holds that very instruction, so a far return to PSP:0000 raises it there.

_ZN8platform7process9TerminateEv:
        push    word [startup_psp]
        xor     ax, ax
        push    ax
        retf
