; A library of the link (see codegen/README.md), which starts in .text; each
; routine starts at a label at the start of a line that is not local (no
; leading '.') and runs to the next one; ir86 keeps a routine when something
; kept names it. Nothing comes before the first routine, so that a program
; that never traps carries none of this file.
;
; void __ir86_trap(void), which never returns: the end of a program that
; reached code it must never reach (llvm.trap, as __builtin_trap or a pure
; virtual function called makes it, or an `unreachable` that no call of a
; function that does not return comes before). The program stops there,
; through DOS, with a message and exit code 255, rather than running on into
; whatever follows the function.
__ir86_trap:
	mov dx, L?rt_trap_message
	mov ah, 09h
	int 21h
	mov ax, 4CFFh
	int 21h

section .data

; The message, for int 21h 09h (ended by '$').
L?rt_trap_message:
	db 'Program stopped: it reached code it must never reach', 13, 10, '$'
