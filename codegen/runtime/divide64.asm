; 64-bit division and remainder for code from ir86 (external convention:
; arguments pushed right to left, lowest word first; result in DX:CX:BX:AX,
; AX lowest; SI DI BP preserved). The dividend's argument words become the
; quotient in place (the callee owns its argument area); the remainder
; builds up in four words below BP. Division by zero gives all ones.
;
; A library of the link (see codegen/README.md): each routine starts at a
; label at the start of a line that is not local (no leading '.') and runs
; to the next one; ir86 keeps a routine when something kept names it. The
; macros come first, and every call and return stays in the routines' own
; text, so that what a routine names and where it ends show where it is.
section .text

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
; the four words at [bp+%1] into AX BX CX DX, and the frame removed
%macro L?rt_result64 1
	mov ax, [bp+%1]
	mov bx, [bp+%1+2]
	mov cx, [bp+%1+4]
	mov dx, [bp+%1+6]
	mov sp, bp
	pop bp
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
%endmacro

; in the caller's frame: dividend at [bp+4], divisor at [bp+12], the
; remainder at [bp-8]; shift and subtract, 64 steps
L?rt_udivmod64:
	xor ax, ax
	mov [bp-8], ax
	mov [bp-6], ax
	mov [bp-4], ax
	mov [bp-2], ax
	mov cx, 64
.bit:
	shl word [bp+4], 1
	rcl word [bp+6], 1
	rcl word [bp+8], 1
	rcl word [bp+10], 1
	rcl word [bp-8], 1
	rcl word [bp-6], 1
	rcl word [bp-4], 1
	rcl word [bp-2], 1
	jc .sub			; 65 bits: above any divisor
	mov ax, [bp-2]
	cmp ax, [bp+18]
	jb .next
	ja .sub
	mov ax, [bp-4]
	cmp ax, [bp+16]
	jb .next
	ja .sub
	mov ax, [bp-6]
	cmp ax, [bp+14]
	jb .next
	ja .sub
	mov ax, [bp-8]
	cmp ax, [bp+12]
	jb .next
.sub:
	mov ax, [bp+12]
	sub [bp-8], ax
	mov ax, [bp+14]
	sbb [bp-6], ax
	mov ax, [bp+16]
	sbb [bp-4], ax
	mov ax, [bp+18]
	sbb [bp-2], ax
	or word [bp+4], 1
.next:
	dec cx
	jz .done
	jmp .bit
.done:
	ret

__udivdi3:
	push bp
	mov bp, sp
	sub sp, 8
	call L?rt_udivmod64
	L?rt_result64 4
	ret

__umoddi3:
	push bp
	mov bp, sp
	sub sp, 8
	call L?rt_udivmod64
	L?rt_result64 -8
	ret

__divdi3:
	L?rt_signed64
	call L?rt_udivmod64
	test word [bp-12], 8000h
	jz .done
	L?rt_neg64 4
.done:
	L?rt_result64 4
	ret

__moddi3:
	L?rt_signed64
	call L?rt_udivmod64
	test word [bp-10], 8000h
	jz .done
	L?rt_neg64 -8
.done:
	L?rt_result64 -8
	ret
