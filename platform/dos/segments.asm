; The program's own code and data segment registers.

_ZN8platform7process11CodeSegmentEv:
        mov     ax, cs
        ret

_ZN8platform7process11DataSegmentEv:
        mov     ax, ds
        ret
