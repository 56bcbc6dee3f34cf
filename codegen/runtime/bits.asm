; Bit counts of a word for code from ir86, which builds those of other widths
; from them (external convention: the argument pushed; result in AX; SI DI BP
; preserved). A zero word has 16 leading and 16 trailing zeros.
;
; A library of the link (see codegen/README.md): each routine starts at a
; label at the start of a line that is not local (no leading '.') and runs
; to the next one; ir86 keeps a routine when something kept names it.
section .text

; uint16 __popcounthi2(uint16 x): the number of bits set, by pairs, nibbles
; and bytes summed in place
__popcounthi2:
	push bp
	mov bp, sp
	mov ax, [bp+4]
	mov dx, ax		; x - ((x >> 1) & 0x5555): the count of each pair
	shr dx, 1
	and dx, 0x5555
	sub ax, dx
	mov dx, ax		; (x & 0x3333) + ((x >> 2) & 0x3333): of each nibble
	and ax, 0x3333
	shr dx, 1
	shr dx, 1
	and dx, 0x3333
	add ax, dx
	mov dx, ax		; (x + (x >> 4)) & 0x0F0F: of each byte
	mov cl, 4
	shr dx, cl
	add ax, dx
	and ax, 0x0F0F
	add al, ah		; both bytes
	xor ah, ah
	pop bp
	ret

; uint16 __clzhi2(uint16 x): the zeros above the highest bit set
__clzhi2:
	push bp
	mov bp, sp
	mov dx, [bp+4]
	mov ax, 16
	test dx, dx
	jz .clz_done
	xor ax, ax
.clz_next:
	shl dx, 1
	jc .clz_done
	inc ax
	jmp short .clz_next
.clz_done:
	pop bp
	ret

; uint16 __ctzhi2(uint16 x): the zeros below the lowest bit set
__ctzhi2:
	push bp
	mov bp, sp
	mov dx, [bp+4]
	mov ax, 16
	test dx, dx
	jz .ctz_done
	xor ax, ax
.ctz_next:
	shr dx, 1
	jc .ctz_done
	inc ax
	jmp short .ctz_next
.ctz_done:
	pop bp
	ret

; uint16 __bitreversehi2(uint16 x): bit 15 to bit 0 and so on, one bit at a
; time out of the bottom of x into the bottom of the result
__bitreversehi2:
	push bp
	mov bp, sp
	mov dx, [bp+4]
	mov cx, 16
.bitreverse_next:
	shr dx, 1
	rcl ax, 1
	loop .bitreverse_next
	pop bp
	ret
