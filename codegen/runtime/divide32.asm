; 32-bit division and remainder for code from ir86 (external convention:
; arguments pushed right to left, low word first; result in DX:AX; SI DI BP
; preserved). Division by zero traps as DIV does.
section .text
; Assembled when the generated source (included first) uses it, or
; always when that source has not said what it uses.

%if !%isdef(IR86_RUNTIME_SELECTED) || %isdef(IR86_USES___udivsi3) || %isdef(IR86_USES___divsi3) || %isdef(IR86_USES___umodsi3) || %isdef(IR86_USES___modsi3)
; DX:AX / CX:BX -> quotient DX:AX, remainder CX:BX; uses SI DI
L?rt_udivmod32:
	test cx, cx
	jnz L?rt_udivmod32_long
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
L?rt_udivmod32_long:
	; shift and subtract, the partial remainder in DI:SI
	push bp
	xor si, si
	xor di, di
	mov bp, 32
L?rt_udivmod32_bit:
	shl ax, 1
	rcl dx, 1
	rcl si, 1
	rcl di, 1
	jc L?rt_udivmod32_sub		; 33 bits: above any divisor
	cmp di, cx
	jb L?rt_udivmod32_next
	ja L?rt_udivmod32_sub
	cmp si, bx
	jb L?rt_udivmod32_next
L?rt_udivmod32_sub:
	sub si, bx
	sbb di, cx
	inc ax
L?rt_udivmod32_next:
	dec bp
	jnz L?rt_udivmod32_bit
	mov bx, si
	mov cx, di
	pop bp
	ret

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
%macro L?rt_div32_return 0
	pop di
	pop si
	pop bp
	ret
%endmacro

__udivsi3:
	L?rt_div32_args
	call L?rt_udivmod32
	L?rt_div32_return

__umodsi3:
	L?rt_div32_args
	call L?rt_udivmod32
	mov ax, bx
	mov dx, cx
	L?rt_div32_return

; signed: divide the magnitudes; the quotient is negative when the signs
; differ, the remainder takes the dividend's sign
__divsi3:
	L?rt_div32_args
	call L?rt_magnitudes32
	call L?rt_udivmod32
	test word [bp+6], 8000h
	jz L?rt_divsi3_a
	xor word [bp+10], 8000h
L?rt_divsi3_a:
	test word [bp+10], 8000h
	jz L?rt_divsi3_done
	neg dx
	neg ax
	sbb dx, 0
L?rt_divsi3_done:
	L?rt_div32_return

__modsi3:
	L?rt_div32_args
	call L?rt_magnitudes32
	call L?rt_udivmod32
	mov ax, bx
	mov dx, cx
	test word [bp+6], 8000h
	jz L?rt_modsi3_done
	neg dx
	neg ax
	sbb dx, 0
L?rt_modsi3_done:
	L?rt_div32_return

; DX:AX and CX:BX to their absolute values
L?rt_magnitudes32:
	test dx, dx
	jns L?rt_magnitudes32_b
	neg dx
	neg ax
	sbb dx, 0
L?rt_magnitudes32_b:
	test cx, cx
	jns L?rt_magnitudes32_done
	neg cx
	neg bx
	sbb cx, 0
L?rt_magnitudes32_done:
	ret
%endif
