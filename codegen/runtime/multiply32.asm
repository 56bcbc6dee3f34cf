; 32-bit multiply for code from ir86 (external convention: arguments pushed
; right to left, low word first; result in DX:AX; SI DI BP preserved).
;
; A library of the link (see codegen/README.md): each routine starts at a
; label at the start of a line that is not local (no leading '.') and runs
; to the next one; ir86 keeps a routine when something kept names it.
section .text

; uint32 __mulsi3(uint32 a, uint32 b): the low 32 bits of a * b
__mulsi3:
	push bp
	mov bp, sp
	mov ax, [bp+6]		; a.hi * b.lo
	mul word [bp+8]
	mov cx, ax
	mov ax, [bp+4]		; a.lo * b.hi
	mul word [bp+10]
	add cx, ax
	mov ax, [bp+4]		; a.lo * b.lo
	mul word [bp+8]
	add dx, cx
	pop bp
	ret
