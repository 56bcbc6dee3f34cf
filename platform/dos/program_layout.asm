; What the start-up found out about the program's memory (see executable.asm).

_ZN8platform14program_layout15BlockHoldsImageEv:
        mov     ax, [startup_image_fits]
        ret

; (NearRegion* result): {start, end}
_ZN8platform14program_layout10HeapRegionEv:
        mov     bx, sp
        mov     bx, [bx+2]
        mov     ax, [startup_heap_start]
        mov     [bx], ax
        mov     ax, [startup_heap_end]
        mov     [bx+2], ax
        mov     ax, bx
        ret
