; BIOS fixed-disk services (int 13h). ES equals DS, so the near buffer
; address goes to BX as it is.

; (Registers&: ah al ch cl dh dl at offsets 0-5, the buffer at 6) -> carry
_ZN8platform10fixed_disk4CallERNS0_9RegistersE:
        mov     bx, sp
        push    si
        push    di
        mov     si, [bx+2]
        mov     ah, [si]
        mov     al, [si+1]
        mov     ch, [si+2]
        mov     cl, [si+3]
        mov     dh, [si+4]
        mov     dl, [si+5]
        mov     bx, [si+6]
        ; Some BIOSes answer function 08h with a parameter-table address in
        ; ES:DI even for fixed disks.
        push    es
        push    si
        int     13h
        pop     si
        pop     es
        sbb     bx, bx
        cmp     byte [si], 08h
        mov     [si], ah
        jne     .status_only
        xchg    ch, cl
        mov     [si+2], cx
        xchg    dh, dl
        mov     [si+4], dx
.status_only:
        xchg    ax, bx
        and     ax, 1
        pop     di
        pop     si
        ret
