; 64-bit multiply for code from ir86 (external convention: arguments pushed
; right to left, lowest word first; result in DX:CX:BX:AX, AX lowest; SI DI
; BP preserved).
;
; A library of the link (see codegen/README.md): each routine starts at a
; label at the start of a line that is not local (no leading '.') and runs
; to the next one; ir86 keeps a routine when something kept names it.
section .text

; uint64 __muldi3(uint64 a, uint64 b): the low 64 bits of a * b, word by
; word into four result words below the saved registers
__muldi3:
	push bp
	mov bp, sp
	push si
	push di
	xor ax, ax
	push ax			; r3 at [bp-6]
	push ax			; r2 at [bp-8]
	push ax			; r1 at [bp-10]
	push ax			; r0 at [bp-12]
	xor si, si		; 2 * i
.i:
	xor di, di		; 2 * j
.j:
	mov bx, si
	add bx, di
	cmp bx, 8
	jae .next_i		; the product lies above the result
	lea bx, [bp-12]
	add bx, si
	add bx, di
	mov ax, [bp+si+4]
	mul word [bp+di+12]
	add [bx], ax
	mov ax, 0
	adc dx, ax		; the high word cannot overflow: at most FFFEh + 1
	mov ax, dx
.carry:
	inc bx
	inc bx
	lea cx, [bp-4]
	cmp bx, cx
	jae .next_j
	add [bx], ax
	mov ax, 0
	adc ax, ax
	jmp .carry
.next_j:
	inc di
	inc di
	jmp .j
.next_i:
	inc si
	inc si
	cmp si, 8
	jb .i
	pop ax
	pop bx
	pop cx
	pop dx
	pop di
	pop si
	pop bp
	ret
