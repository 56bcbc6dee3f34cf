; The start-up's words (executable.asm) under the names platform/dos/startup.h
; gives them, for the compiled services that read them.

_ZN8platform7startup20programSegmentPrefixE     equ startup_psp
_ZN8platform7startup9heapStartE                 equ startup_heap_start
_ZN8platform7startup7heapEndE                   equ startup_heap_end
_ZN8platform7startup9imageFitsE                 equ startup_image_fits
