; The memory functions that compiled code calls for copies, clears and
; comparisons. ES equals DS and the direction flag is clear on entry; words
; move where they can, since the format's buffers are copied and filled whole.

; (destination, source, count) -> destination
memcpy:
        mov     bx, sp
        push    si
        push    di
        mov     di, [bx+2]
        mov     si, [bx+4]
        mov     cx, [bx+6]
        mov     ax, di
        shr     cx, 1
        rep movsw
        jnc     .done
        movsb
.done:
        pop     di
        pop     si
        ret

; (destination, source, count) -> destination; overlapping areas copy from
; the end when the destination lies above the source.
memmove:
        mov     bx, sp
        push    si
        push    di
        mov     di, [bx+2]
        mov     si, [bx+4]
        mov     cx, [bx+6]
        mov     ax, di
        cmp     di, si
        jbe     .forward
        add     si, cx
        add     di, cx
        dec     si
        dec     di
        std
        rep movsb
        cld
        jmp     short .done
.forward:
        rep movsb
.done:
        pop     di
        pop     si
        ret

; (destination, value, count) -> destination
memset:
        mov     bx, sp
        push    di
        mov     di, [bx+2]
        mov     al, [bx+4]
        mov     ah, al
        mov     cx, [bx+6]
        mov     bx, di
        shr     cx, 1
        rep stosw
        jnc     .done
        stosb
.done:
        xchg    ax, bx
        pop     di
        ret

; (left, right, count) -> negative, 0 or positive, by the first differing
; byte taken unsigned.
memcmp:
        mov     bx, sp
        push    si
        push    di
        mov     si, [bx+2]
        mov     di, [bx+4]
        mov     cx, [bx+6]
        xor     ax, ax
        repe cmpsb
        je      .done
        sbb     ax, ax
        or      al, 1
.done:
        pop     di
        pop     si
        ret
