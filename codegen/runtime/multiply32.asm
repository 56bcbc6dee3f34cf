; 32-bit multiply for code from ir86 (external convention: arguments pushed
; right to left, low word first; result in DX:AX; SI DI BP preserved).
section .text
; Assembled when the generated source (included first) uses it, or
; always when that source has not said what it uses.

%if !%isdef(IR86_RUNTIME_SELECTED) || %isdef(IR86_USES___mulsi3)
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
%endif
