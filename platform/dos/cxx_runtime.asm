; What freestanding C++ expects of its runtime, for programs without a heap;
; a library of the link, which starts in .text and has nothing before its
; first routine, so that a program that needs none of it carries none of it.
; External convention: arguments pushed, AX BX CX DX free.
;
; void operator delete(void*): a virtual destructor's deleting variant names
; it even where nothing is ever deleted; the kit allocates nothing, so it
; frees nothing.
_ZdlPv:
        ret

; void operator delete(void*, size_t)
_ZdlPvj:
        ret

; void __cxa_pure_virtual(void), which never returns: a pure virtual
; function called ends the program through the runtime's trap.
__cxa_pure_virtual:
        jmp     __ir86_trap

; int __cxa_atexit(void (*)(void*), void*, void* dso): 0, registered. A
; static object with a destructor registers it here, which forgets it: the
; programs end through DOS and run no destructors.
__cxa_atexit:
        xor     ax, ax
        ret

section .data

; The handle __cxa_atexit is given; only its address matters.
__dso_handle:
        dw      0
