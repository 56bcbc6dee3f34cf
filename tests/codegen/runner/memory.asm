; memcpy, memmove and memset for the test programs, external convention.
section .text

; void* memcpy(void* to, const void* from, uint16_t count)
memcpy:
    push si
    push di
    mov bx, sp
    mov di, [bx+6]
    mov si, [bx+8]
    mov cx, [bx+10]
    mov ax, di
    rep movsb
    pop di
    pop si
    ret

; void* memmove(void* to, const void* from, uint16_t count)
memmove:
    push si
    push di
    mov bx, sp
    mov di, [bx+6]
    mov si, [bx+8]
    mov cx, [bx+10]
    mov ax, di
    cmp di, si
    jbe .forward
    add si, cx
    add di, cx
    dec si
    dec di
    std
    rep movsb
    cld
    jmp .done
.forward:
    rep movsb
.done:
    pop di
    pop si
    ret

; void* memset(void* to, int value, uint16_t count)
memset:
    push di
    mov bx, sp
    mov di, [bx+4]
    mov al, [bx+6]
    mov cx, [bx+8]
    push di
    rep stosb
    pop ax
    pop di
    ret
