; 64-bit division and remainder for code from ir86 (external convention:
; arguments pushed right to left, lowest word first; result in DX:CX:BX:AX,
; AX lowest; SI DI BP preserved). The dividend's argument words become the
; quotient in place (the callee owns its argument area); the remainder
; builds up in four words below BP. Division by zero gives all ones.
section .text
; Assembled when the generated source (included first) uses it, or
; always when that source has not said what it uses.

%if !%isdef(IR86_RUNTIME_SELECTED) || %isdef(IR86_USES___udivdi3) || %isdef(IR86_USES___divdi3) || %isdef(IR86_USES___umoddi3) || %isdef(IR86_USES___moddi3)
; in the caller's frame: dividend at [bp+4], divisor at [bp+12], the
; remainder at [bp-8]; shift and subtract, 64 steps
L?rt_udivmod64:
	xor ax, ax
	mov [bp-8], ax
	mov [bp-6], ax
	mov [bp-4], ax
	mov [bp-2], ax
	mov cx, 64
L?rt_udivmod64_bit:
	shl word [bp+4], 1
	rcl word [bp+6], 1
	rcl word [bp+8], 1
	rcl word [bp+10], 1
	rcl word [bp-8], 1
	rcl word [bp-6], 1
	rcl word [bp-4], 1
	rcl word [bp-2], 1
	jc L?rt_udivmod64_sub		; 65 bits: above any divisor
	mov ax, [bp-2]
	cmp ax, [bp+18]
	jb L?rt_udivmod64_next
	ja L?rt_udivmod64_sub
	mov ax, [bp-4]
	cmp ax, [bp+16]
	jb L?rt_udivmod64_next
	ja L?rt_udivmod64_sub
	mov ax, [bp-6]
	cmp ax, [bp+14]
	jb L?rt_udivmod64_next
	ja L?rt_udivmod64_sub
	mov ax, [bp-8]
	cmp ax, [bp+12]
	jb L?rt_udivmod64_next
L?rt_udivmod64_sub:
	mov ax, [bp+12]
	sub [bp-8], ax
	mov ax, [bp+14]
	sbb [bp-6], ax
	mov ax, [bp+16]
	sbb [bp-4], ax
	mov ax, [bp+18]
	sbb [bp-2], ax
	or word [bp+4], 1
L?rt_udivmod64_next:
	dec cx
	jz L?rt_udivmod64_done
	jmp L?rt_udivmod64_bit
L?rt_udivmod64_done:
	ret

; negates the four words at [bp+%1]
%macro L?rt_neg64 1
	neg word [bp+%1]
	mov ax, 0
	sbb ax, [bp+%1+2]
	mov [bp+%1+2], ax
	mov ax, 0
	sbb ax, [bp+%1+4]
	mov [bp+%1+4], ax
	mov ax, 0
	sbb ax, [bp+%1+6]
	mov [bp+%1+6], ax
%endmacro
; the four words at [bp+%1] into AX BX CX DX, and return
%macro L?rt_return64 1
	mov ax, [bp+%1]
	mov bx, [bp+%1+2]
	mov cx, [bp+%1+4]
	mov dx, [bp+%1+6]
	mov sp, bp
	pop bp
	ret
%endmacro
; the magnitudes of both arguments, their signs kept at [bp-10] (dividend)
; and [bp-12] (dividend xor divisor)
%macro L?rt_signed64 0
	push bp
	mov bp, sp
	sub sp, 12
	mov ax, [bp+10]
	mov [bp-10], ax
	xor ax, [bp+18]
	mov [bp-12], ax
	test word [bp+10], 8000h
	jz %%a
	L?rt_neg64 4
%%a:
	test word [bp+18], 8000h
	jz %%b
	L?rt_neg64 12
%%b:
	call L?rt_udivmod64
%endmacro

__udivdi3:
	push bp
	mov bp, sp
	sub sp, 8
	call L?rt_udivmod64
	L?rt_return64 4

__umoddi3:
	push bp
	mov bp, sp
	sub sp, 8
	call L?rt_udivmod64
	L?rt_return64 -8

__divdi3:
	L?rt_signed64
	test word [bp-12], 8000h
	jz L?rt_divdi3_done
	L?rt_neg64 4
L?rt_divdi3_done:
	L?rt_return64 4

__moddi3:
	L?rt_signed64
	test word [bp-10], 8000h
	jz L?rt_moddi3_done
	L?rt_neg64 -8
L?rt_moddi3_done:
	L?rt_return64 -8
%endif
