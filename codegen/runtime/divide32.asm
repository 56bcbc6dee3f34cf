; 32-bit division and remainder for code from ir86 (external convention:
; arguments pushed right to left, low word first; result in DX:AX; SI DI BP
; preserved). Division by zero traps as DIV does.
;
; A library of the link (see codegen/README.md): each routine starts at a
; label at the start of a line that is not local (no leading '.') and runs
; to the next one; ir86 keeps a routine when something kept names it. The
; macros come first, and every call and return stays in the routines' own
; text, so that what a routine names and where it ends show where it is.
section .text

; loads a into DX:AX and b into CX:BX
%macro L?rt_div32_args 0
	push bp
	mov bp, sp
	push si
	push di
	mov ax, [bp+4]
	mov dx, [bp+6]
	mov bx, [bp+8]
	mov cx, [bp+10]
%endmacro
; undoes L?rt_div32_args before the return
%macro L?rt_div32_restore 0
	pop di
	pop si
	pop bp
%endmacro

; DX:AX / CX:BX -> quotient DX:AX, remainder CX:BX; uses SI DI
L?rt_udivmod32:
	test cx, cx
	jnz .long
	; a 16-bit divisor: two DIVs, the first remainder feeding the second
	mov cx, ax
	mov ax, dx
	xor dx, dx
	div bx
	xchg ax, cx
	div bx
	mov bx, dx
	mov dx, cx
	xor cx, cx
	ret
.long:
	; shift and subtract, the partial remainder in DI:SI
	push bp
	xor si, si
	xor di, di
	mov bp, 32
.bit:
	shl ax, 1
	rcl dx, 1
	rcl si, 1
	rcl di, 1
	jc .sub			; 33 bits: above any divisor
	cmp di, cx
	jb .next
	ja .sub
	cmp si, bx
	jb .next
.sub:
	sub si, bx
	sbb di, cx
	inc ax
.next:
	dec bp
	jnz .bit
	mov bx, si
	mov cx, di
	pop bp
	ret

__udivsi3:
	L?rt_div32_args
	call L?rt_udivmod32
	L?rt_div32_restore
	ret

__umodsi3:
	L?rt_div32_args
	call L?rt_udivmod32
	mov ax, bx
	mov dx, cx
	L?rt_div32_restore
	ret

; signed: divide the magnitudes; the quotient is negative when the signs
; differ, the remainder takes the dividend's sign
__divsi3:
	L?rt_div32_args
	call L?rt_magnitudes32
	call L?rt_udivmod32
	test word [bp+6], 8000h
	jz .a
	xor word [bp+10], 8000h
.a:
	test word [bp+10], 8000h
	jz .done
	neg dx
	neg ax
	sbb dx, 0
.done:
	L?rt_div32_restore
	ret

__modsi3:
	L?rt_div32_args
	call L?rt_magnitudes32
	call L?rt_udivmod32
	mov ax, bx
	mov dx, cx
	test word [bp+6], 8000h
	jz .done
	neg dx
	neg ax
	sbb dx, 0
.done:
	L?rt_div32_restore
	ret

; DX:AX and CX:BX to their absolute values
L?rt_magnitudes32:
	test dx, dx
	jns .b
	neg dx
	neg ax
	sbb dx, 0
.b:
	test cx, cx
	jns .done
	neg cx
	neg bx
	sbb cx, 0
.done:
	ret
